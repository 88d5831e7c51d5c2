#pragma once
// An archer's arrow: flies straight from the bow and hurts the first stickman of the other team
// it passes, once; it is gone after a short while if it meets no one.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class Humanoid;

class Arrow : public engine::Component {
 public:
  float speed = 22;         // [Units: m/s]
  float lifetime = 1.5f;    // [Units: s]
  float hitRadius = 0.35f;  // [Units: m] round the tip
  float damage = 0;         // the archer's HitPower at the shot
  bool shooterIsFriend = true;

  // Sets the arrow off from where it stands towards `at`, with the shooter's team and damage.
  void Launch(const engine::Vec3& at, bool isFriend, float power);
  bool hasHit() const { return hit_; }

 protected:
  void Update() override;

 private:
  // The stickman of the other team the tip touches now; nullptr when none.
  Humanoid* Touched() const;
  engine::Vec3 direction_{0, 0, 1};
  float age_ = 0;
  bool hit_ = false;
};

}  // namespace game
