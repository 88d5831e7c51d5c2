/*
 * Gathers the enabled bodies and colliders in its object's tree, except the main pair, and
 * switches them as one group. Awake fills both lists and leaves the group kinematic with its
 * colliders off; PushObject releases it and DisableCollidersAndRigidbodies freezes it again.
 * Launch chooses between the owner's callback and a plain push.
 */
#include "game/slingshot/shootable_object.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

void ShootableObject::Awake() {
  for (engine::Rigidbody* b : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
    // A component disabled at this moment stays out of the set, even when it is enabled later.
    if (b != mainRigidbody.get() && b->enabled()) _rigidbodies.emplace_back(b);
  }
  for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>()) {
    if (c != mainCollider.get() && c->enabled()) _colliders.emplace_back(c);
  }
  // Runs last because it reaches only what the two loops have gathered.
  DeactivateRagdoll();
}

void ShootableObject::Launch(const engine::Vec3& velocity) {
  if (onLaunch) {
    onLaunch(velocity);
  } else {
    PushObject(velocity);
  }
}

void ShootableObject::DeactivateRagdoll() {
  for (const auto& ref : _rigidbodies) {
    if (engine::Rigidbody* b = ref.get()) {
      b->SetKinematic(true);
      Drag += b->drag();
    }
  }
  ActivateColliders(false);
}

float ShootableObject::BodyDrag() const {
  float mass = 0, weighted = 0;
  for (const auto& ref : _rigidbodies) {
    if (const engine::Rigidbody* b = ref.get()) {
      mass += b->mass();
      weighted += b->mass() * b->drag();
    }
  }
  // Masses 3 and 1 with drags 0 and 2 give 2 / 4 = 0.5, where a plain mean would give 1.
  return mass > 0 ? weighted / mass : 0;
}

void ShootableObject::ActivateColliders(bool enable) {
  for (const auto& ref : _colliders) {
    if (engine::Collider* c = ref.get()) c->SetEnabled(enable);
  }
}

void ShootableObject::PushObject(const engine::Vec3& velocity) {
  for (const auto& ref : _rigidbodies) {
    if (engine::Rigidbody* b = ref.get()) {
      b->SetKinematic(false);
      b->SetUseGravity(true);
      b->SetVelocity(velocity);
    }
  }
  ActivateColliders(true);
}

void ShootableObject::DisableCollidersAndRigidbodies() {
  for (const auto& ref : _rigidbodies) {
    if (engine::Rigidbody* b = ref.get()) b->SetKinematic(true);
  }
  ActivateColliders(false);
}

void ShootableObject::SetGravity(bool enable) {
  for (const auto& ref : _rigidbodies) {
    if (engine::Rigidbody* b = ref.get()) b->SetUseGravity(enable);
  }
}

}  // namespace game
