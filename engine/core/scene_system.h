#pragma once

namespace engine {

class Scene;

// A module that takes part in the frame (physics, input, navigation, animation, drawing).
// Systems are called in the order they were added, at their fixed places in the frame.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;

  // One physics step of `stepLength` seconds (> 0), after FixedUpdate and fixed-step routines;
  // contact callbacks are sent from here too.
  virtual void PhysicsStep(float /*stepLength*/) {}
  // Before Update: read input.
  virtual void BeforeUpdate() {}
  // After Update and the frame's routines: agents move, and so on. `deltaTime` is scaled.
  virtual void AfterUpdate(float /*deltaTime*/) {}
  // Before LateUpdate: poses, animation events, root motion.
  virtual void Animate(float /*deltaTime*/) {}
  // After LateUpdate; only when the frame is drawn.
  virtual void Draw() {}
  // When objects were destroyed at the end of a frame (their links are already empty).
  virtual void AfterDestroy() {}
};

}  // namespace engine
