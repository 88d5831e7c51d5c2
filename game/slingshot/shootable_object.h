#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

// The set of rigid bodies and colliders of something the slingshot can launch; on a stickman it
// is the ragdoll. The set is gathered once, when the component is created, and never refreshed:
// bodies and colliders added later are not managed. Standing, the set is kinematic and without
// collisions; a push releases every body with one velocity, so the ragdoll starts as a whole.
class ShootableObject : public engine::Component {
 public:
  engine::Ref<engine::Collider> mainCollider;    // the animated body's own, left out of the set
  engine::Ref<engine::Rigidbody> mainRigidbody;  // likewise
  bool IsHumanoidFriend = false;  // one of the player's stickmen (haptic ticks while pulling)
  // [Units: 1/s] Running total of the set's drag; every DeactivateRagdoll adds it again, so
  // after n calls it is n times the bodies' drag. A count, not a drag: the flight is damped by
  // each body's own drag, which is what BodyDrag gives the preview.
  float Drag = 0;

  // [Units: 1/s] The drag the launched set flies with: the mass-weighted mean of its bodies'
  // drag (all the bodies leave with one velocity, so this damps their common centre). 0 without
  // bodies.
  float BodyDrag() const;

  // Every body kinematic (adding its drag to Drag), every collider off.
  void DeactivateRagdoll();
  // Colliders destroyed meanwhile are skipped.
  void ActivateColliders(bool enable);
  // [Units: m/s] Every body dynamic with gravity and this velocity, then every collider on.
  void PushObject(const engine::Vec3& velocity);
  // [Units: m/s] The slingshot lets go: `onLaunch` flies it when its owner set one (a stickman
  // takes the launch as a whole), else the set is pushed.
  void Launch(const engine::Vec3& velocity);
  std::function<void(const engine::Vec3& velocity)> onLaunch;
  // Every body kinematic, then every collider off.
  void DisableCollidersAndRigidbodies();
  void SetGravity(bool enable);

  const std::vector<engine::Ref<engine::Rigidbody>>& rigidbodies() const { return _rigidbodies; }
  const std::vector<engine::Ref<engine::Collider>>& colliders() const { return _colliders; }

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  std::vector<engine::Ref<engine::Collider>> _colliders;
};

}  // namespace game
