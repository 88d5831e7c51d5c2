#pragma once
// A crate in the arena that bursts into pieces when a flying stickman, a heavily falling one or
// the boss runs into it, or a bomb goes off near it. The pieces fly out from the centre and
// shrink away; a blocked crate's pieces stay put as an obstacle while their colliders grow back.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class PropActor;

class Box : public engine::Component {
 public:
  bool isBlocked = false;
  bool canBeDestoryedByBoss = true;
  engine::Ref<engine::GameObject> boxNormal;     // the intact look
  engine::Ref<engine::GameObject> boxCrushed;    // the pieces, hidden until the burst
  engine::Ref<engine::GameObject> colliders;     // the intact crate's colliders
  engine::Ref<engine::GameObject> navObstackle;  // keeps walkers round the intact crate
  float crushPower = 5;                          // [Units: N·s] a piece's impulse at the centre
  float crushRadius = 5;                         // [Units: m] where the impulse falls to zero
  float needVelocityToCrush = 17;      // [Units: m/s] a lying stickman's speed that bursts it
  float collidersActivationDelay = 0;  // [Units: s] before a blocked crate's pieces regrow
  float collidersLerpTimer = 2;        // [Units: s]
  float collidersSizeMult = 0.5f;      // share of the built size reached by the regrowth

  std::vector<engine::Ref<engine::Rigidbody>> childList;
  std::vector<engine::Ref<engine::BoxCollider>> childColliders;
  std::vector<engine::Vec3> colliderSizes;

  void SetUp();
  // `crashObject` is the object that broke it (unused; the burst is the same).
  void Crush(engine::GameObject* crashObject);
  // A stickman's body touched the crate at `speed` [Units: m/s].
  void Touched(PropActor& actor, float speed, engine::GameObject& other);
  bool IsCrushed() const { return crushed_; }

 protected:
  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine RegrowColliders();
  engine::Ref<engine::Rigidbody> ownBody_;
  engine::RoutineHandle regrowth_;
  bool crushed_ = false;
};

}  // namespace game
