#pragma once
#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class Spawner;

// The animated portal of a portal spawner: its effect grows and shrinks along a curve, and the
// spawner spawns once the animation has run `spawnHumanoidOnCoefficent` of its length.
class HumanoidPortal : public engine::Component {
 public:
  // The visible effect; a child of the portal (deactivating it must not stop the portal).
  engine::Ref<engine::GameObject> portalVFX;
  engine::AnimationCurve portalScaleCurve;  // effect scale over normalised time 0..1
  float portalAnimationTimer = 1;           // [Units: s] [Limit: > 0]
  float spawnHumanoidOnCoefficent = 0.6f;   // [Limit: 0..1]
  engine::Ref<Spawner> mySpawner;

  // Shows the effect at zero size and (re)starts the animation.
  void StartSpawning();
  bool IsAnimating() const { return handle_.IsRunning(); }

 private:
  engine::Routine PortalRoutine();
  engine::RoutineHandle handle_;
};

}  // namespace game
