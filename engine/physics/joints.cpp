/*
 * Runs the two joint types for the physics world. A SpringJoint has no Bullet constraint:
 * ApplySprings has each one work out its stretch and push its bodies with a pair of opposite
 * impulses. A CharacterJoint owns a Bullet cone-twist constraint, which SyncJoints creates,
 * replaces or drops as its bodies and anchor change. Both treat a Rigidbody without a Bullet body
 * as absent.
 */
#include "engine/physics/joints.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_bullet.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A body's anchor in its own (unscaled) frame: object-local points scale with the object.
btVector3 BodyLocal(const Rigidbody& body, const Vec3& objectLocal) {
  // Bullet's poses carry no scale, so it goes into the point: (0, 1, 0) under a scale of 2 becomes
  // (0, 2, 0).
  return ToBt(objectLocal * body.transform().lossyScale());
}

btVector3 PointVelocity(const btRigidBody& body, const btVector3& worldPoint) {
  return body.getVelocityInLocalPoint(worldPoint - body.getCenterOfMassPosition());
}

}  // namespace

// --- SpringJoint ---

void SpringJoint::OnEnable() {
  world_ = &PhysicsWorld::Get(scene());
  world_->AddSpring(*this);
}

void SpringJoint::OnDisable() {
  if (world_) world_->RemoveSpring(*this);
}

Vec3 SpringJoint::ConnectedWorldPoint() const {
  const Rigidbody* b = connectedBody.get();
  // Without a usable connected body the anchor is read as a world point.
  if (!b || !b->body_) return connectedAnchor;
  return FromBt(b->BulletPose() * BodyLocal(*b, connectedAnchor));
}

float SpringJoint::currentDistance() const {
  const Rigidbody* a = GetComponent<Rigidbody>();
  if (!a || !a->body_) return 0;
  const Vec3 pa = FromBt(a->BulletPose() * BodyLocal(*a, anchor));
  return glm::length(ConnectedWorldPoint() - pa);
}

void SpringJoint::Apply(float step) {
  Rigidbody* a = GetComponent<Rigidbody>();
  if (!a || !a->body_) {
    if (!warnedNoBody_) {
      LogWarning("SpringJoint on '" + gameObject().name() + "' has no Rigidbody; it does nothing");
      warnedNoBody_ = true;
    }
    return;
  }
  Rigidbody* b = connectedBody.get();
  if (b && !b->body_) b = nullptr;
  a->FreshenPose();
  if (b) b->FreshenPose();
  btRigidBody& ba = *a->body_;
  const btVector3 pa = ba.getWorldTransform() * BodyLocal(*a, anchor);
  // Done once, on the first call that finds a body. The division undoes the scaling in BodyLocal,
  // so the stored anchor leads back to `pa` and the two points start together.
  if (!configured_) {
    if (autoConfigureConnectedAnchor) {
      connectedAnchor =
          b ? FromBt(b->body_->getWorldTransform().inverse() * pa) / b->transform().lossyScale()
            : FromBt(pa);
    }
    configured_ = true;
  }
  const btVector3 pb = ToBt(ConnectedWorldPoint());
  btVector3 d = pb - pa;
  const btScalar dist = d.length();
  // With both distances at 0 and a tolerance of 0.025, a distance of 0.1 gives x = 0.075. x counts
  // from the edge of the slack, so the pull starts from zero there; it is negative when the
  // anchors are too close.
  const float lo = minDistance - tolerance;
  const float hi = std::max(minDistance, maxDistance) + tolerance;
  btScalar x = 0;
  if (dist > hi)
    x = dist - hi;
  else if (dist < lo)
    x = dist - lo;
  // Anchors that coincide give no direction to push in, and the division below would fail.
  if (x == 0 || dist < 1e-6f) return;
  const btVector3 n = d / dist;
  // A kinematic body, or one outside the world, counts as immovable, though its velocity still
  // enters the stretch rate.
  const btScalar invA = a->inWorld_ && !a->kinematic_ ? ba.getInvMass() : 0;
  const btScalar invB = b && b->inWorld_ && !b->kinematic_ ? b->body_->getInvMass() : 0;
  if (invA + invB <= 0) return;
  const btScalar m = 1 / (invA + invB);
  const btVector3 va = PointVelocity(ba, pa);
  const btVector3 vb = b ? PointVelocity(*b->body_, pb) : btVector3(0, 0, 0);
  const btScalar stretchRate = (vb - va).dot(n);
  // Implicit in both spring and damper, so stiff settings stay stable at long steps.
  const btScalar k = std::max(0.0f, spring);
  const btScalar c = std::max(0.0f, damper);
  const btScalar h = step;
  // Solves for the stretch rate at the end of the step, with spring and damper taken at that end
  // state. For m = 1, k = 10, c = 0, x = 1, h = 0.1 and a rate of 0, next is -1 / 1.1 = -0.91, so
  // the impulse is 0.91, pulling the anchors together.
  const btScalar next = (stretchRate - h * k * x / m) / (1 + h * c / m + h * h * k / m);
  const btScalar impulse = m * (stretchRate - next);
  // Leaving before activate() lets bodies with next to no pull fall asleep.
  if (std::abs(impulse) < 1e-7f) return;
  if (invA > 0) {
    ba.activate();
    ba.applyImpulse(n * impulse, pa - ba.getCenterOfMassPosition());
  }
  if (invB > 0) {
    btRigidBody& bb = *b->body_;
    bb.activate();
    bb.applyImpulse(-n * impulse, pb - bb.getCenterOfMassPosition());
  }
}

// --- CharacterJoint ---

CharacterJoint::CharacterJoint() = default;
// Defined here because deleting the constraint needs its complete type.
CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::OnEnable() {
  world_ = &PhysicsWorld::Get(scene());
  world_->AddCharacterJoint(*this);
}

void CharacterJoint::OnDisable() {
  if (world_) world_->RemoveCharacterJoint(*this);
}

// --- World side ---

void PhysicsWorld::ApplySprings(float step) {
  // Impulses change velocities at once, so a spring sees the effect of those before it in the
  // list.
  for (SpringJoint* j : springs_) j->Apply(step);
}

void PhysicsWorld::SyncJoints() {
  // Looking up each joint's own body is most of this loop's cost; it only changes when bodies
  // come or go.
  const bool lookUp = jointBodiesDirty_;
  jointBodiesDirty_ = false;
  for (CharacterJoint* j : characterJoints_) {
    // Between look-ups the stored pointer is used as it is, so jointBodiesDirty_ must be set
    // whenever a body comes or goes.
    Rigidbody* a = lookUp || !j->bodyLookedUp_ ? j->GetComponent<Rigidbody>() : j->builtBody_;
    j->bodyLookedUp_ = true;
    Rigidbody* b = j->connectedBody.get();
    if (a && !a->body_) a = nullptr;
    if (b && !b->body_) b = nullptr;
    // The axes and enableCollision aren't compared; a change to them waits until the constraint is
    // next built.
    const bool same = a == j->builtBody_ && b == j->builtConnected_ && j->anchor == j->builtAnchor_;
    if (!same && j->constraint_) {
      // The world keeps a plain pointer to the constraint, so it must let go before the constraint
      // is deleted.
      bullet_->world.removeConstraint(j->constraint_.get());
      j->constraint_.reset();
    }
    j->builtBody_ = a;
    j->builtConnected_ = b;
    j->builtAnchor_ = j->anchor;
    if (!a || !b || a == b) {
      if (!a && !j->warnedNoBody_) {
        LogWarning("CharacterJoint on '" + j->gameObject().name() +
                   "' has no Rigidbody; it does nothing");
        j->warnedNoBody_ = true;
      }
      continue;
    }
    const bool solved = !(a->kinematic_ && b->kinematic_);
    if (!j->constraint_ || solved) {
      a->FreshenPose();
      b->FreshenPose();
    }
    if (!j->constraint_) {
      // The joint frame on a: x along the twist axis, y along the swing axis.
      const Vec3 x = glm::length(j->axis) > 0 ? glm::normalize(j->axis) : vec3::right;
      Vec3 y = j->swingAxis - x * glm::dot(j->swingAxis, x);
      if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? vec3::up : vec3::forward;
      y = glm::normalize(y - x * glm::dot(y, x));
      const Vec3 z = glm::cross(x, y);
      const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
      const btTransform frameA(basis, BodyLocal(*a, j->anchor));
      const btTransform worldFrame = a->body_->getWorldTransform() * frameA;
      // Both frames describe the same world frame now, so the pose at building is the joint's rest
      // pose, from which the limits are measured.
      const btTransform frameB = b->body_->getWorldTransform().inverse() * worldFrame;
      j->constraint_ =
          std::make_unique<btConeTwistConstraint>(*a->body_, *b->body_, frameA, frameB);
      bullet_->world.addConstraint(j->constraint_.get(), !j->enableCollision);
    }
    // Set on each sync, so new limits apply without a rebuild. Bullet's first span turns about the
    // frame's z and its second about y, hence swing2Limit comes first.
    j->constraint_->setLimit(j->swing2Limit * kDegToRad, j->swing1Limit * kDegToRad,
                             j->twistLimit * kDegToRad);
    // Two bodies that are both kinematic have nothing to solve.
    j->constraint_->setEnabled(solved);
  }
}

}  // namespace engine
