#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_system.h"

namespace engine {

class Animator;

// Runs every active, enabled Animator of a scene at the animation step of the frame, in the
// order the animators were created.
class AnimationSystem : public SceneSystem {
 public:
  // The scene's animation system, added on first use.
  static AnimationSystem& Get(Scene& scene);

  // Animators register themselves when they wake; destroyed ones drop out.
  void Register(Animator* animator);
  void Animate(float deltaTime) override;
  std::size_t animatorCount() const { return animators_.size(); }

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
