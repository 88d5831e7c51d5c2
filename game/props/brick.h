#pragma once
// One brick of a brick wall. A flying stickman that touches it ruins its whole wall; the boss
// knocks out just this brick. Once kicked it is a loose body and ignores further contacts.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Brick : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> rigidbody;  // kinematic while the wall stands
  float pushFromObjectPower = 5;             // [Units: N·s] at zero distance
  float fadeDistance = 2;                    // [Units: m] where the push falls to zero
  bool isKicked = false;

  // Knocks the brick loose, away from `obj` (bricks beyond fadeDistance only fall).
  void KickBrickFrom(engine::GameObject* obj);

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
