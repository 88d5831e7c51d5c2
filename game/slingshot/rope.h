#pragma once
// The sling's rope: a chain of particles from one post through the pocket to the other post,
// stepped at a fixed rate by the scene's RopeUpdater and drawn as a line strip. The ends and the
// pocket point are pinned to their objects; the rest hangs under gravity.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class LineRenderer;
}

namespace game {

class RopeSolver : public engine::Component {
 public:
  engine::Ref<engine::GameObject> startPoint, middlePoint, endPoint;  // post, pocket, post
  engine::Ref<engine::LineRenderer> line;
  int segmentsPerSide = 6;  // [Limit: >= 1]
  int iterations = 8;       // constraint passes per step [Limit: >= 1]
  float slack = 1.05f;      // rest length over the straight distance at the first step
  float damping = 0.02f;    // part of the velocity lost per step

  // [Units: s] One step of the particles; the line follows.
  void Step(float dt);
  const std::vector<engine::Vec3>& particles() const { return points_; }
  // Whether the last step found the rope at rest: it is then not stepped again until a pin moves.
  bool resting() const { return resting_; }

 private:
  void Init();
  void Pin(const engine::Vec3 (&pins)[3]);  // post, pocket, post
  std::vector<engine::Vec3> points_, previous_;
  float restLength_[2] = {0, 0};  // per segment, on each side of the pocket
  bool resting_ = false;
  engine::Vec3 restPins_[3];  // post, pocket, post where they were when the rope came to rest
};

// Steps every registered rope once per physics step. The list is emptied on every reload; each
// slingshot adds its rope when it is created.
class RopeUpdater : public engine::Component {
 public:
  static RopeUpdater* Instance();
  void Add(RopeSolver* solver);
  void Clear() { solvers_.clear(); }
  std::size_t Count() const { return solvers_.size(); }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<RopeSolver>> solvers_;
};

}  // namespace game
