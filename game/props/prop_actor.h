#pragma once
// What the props ask of a stickman that runs into them or is caught by a blast. A stickman is
// one; a prop finds it on the touching object or above it.
#include "engine/core/math.h"

namespace game {

class Bomb;

class PropActor {
 public:
  virtual bool PropIsFlying() const = 0;  // launched and not yet landed
  virtual bool PropIsLying() const = 0;   // a ragdoll on the ground
  virtual bool PropIsBoss() const = 0;
  virtual bool PropIsAlive() const = 0;
  virtual bool PropIsFriend() const = 0;
  virtual float PropHitPower() = 0;
  // The boss in a blast: damage, then the hit reaction; it is not thrown.
  virtual void PropBlastHurt(float damage, float reactPower) = 0;
  // [Units: m/s] Thrown as a ragdoll by a blast; dies shortly after.
  virtual void PropBlastThrow(const engine::Vec3& velocity) = 0;
  // The bomb on the stickman's bomb point, or none.
  virtual Bomb* PropCarriedBomb() = 0;
  virtual void PropBombGone() = 0;
  virtual engine::Vec3 PropPosition() const = 0;  // the root object
  virtual engine::Vec3 PropRootBonePosition() const = 0;

 protected:
  ~PropActor() = default;
};

}  // namespace game
