/*
 * Holds the game-side state of a simulated body and records what game code asks of it between
 * steps. Setters store the new value and raise flags: dirty_ for changes to the body's setup,
 * velocityDirty_ for new velocities, and separate wake and sleep requests. Continuous forces pile
 * up in accumulators, while instant ones change the stored velocity at once. The pose is read from
 * Bullet once the body has been stepped and its pose is current, and from the transform otherwise.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cassert>

#include "engine/core/scene.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// Multiply by this to get radians, divide to get degrees back.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

// Defined here because the header only forward-declares the Bullet types that the unique_ptr
// members delete, and deleting them needs the full types.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  world_ = &PhysicsWorld::Get(scene());
  world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
  // world_ is null when OnEnable has never run, so there is nothing to leave.
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::SetMass(float kg) {
  // The impulse modes divide by mass_, so zero must not get in.
  assert(kg > 0 && "Rigidbody::SetMass: mass must be > 0; use SetKinematic for immovable bodies");
  if (kg == mass_) return;
  mass_ = kg;
  MarkDirty();
}

// Raises no dirty flag: drag scales the velocity after a step. With drag 2 and a step of 0.02 s,
// the velocity keeps 1 - 0.04 = 0.96 of itself.
void Rigidbody::SetDrag(float drag) {
  assert(drag >= 0 && "Rigidbody::SetDrag: drag must be >= 0");
  drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
  assert(drag >= 0 && "Rigidbody::SetAngularDrag: drag must be >= 0");
  angularDrag_ = drag;
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  // A sleeping body is not moved by gravity, so one that has just had it switched on would hang in
  // place without this.
  wakeRequested_ = true;
  MarkDirty();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  wakeRequested_ = true;
  MarkDirty();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (constraints == constraints_) return;
  constraints_ = constraints;
  // The stored velocities are masked at once, so motion along a newly frozen axis ends here: (3,
  // 2, 0) under FreezePositionY becomes (3, 0, 0). Lifting the constraint later does not bring the
  // lost part back.
  velocity_ = MaskedLinear(velocity_);
  angularVelocity_ = MaskedAngular(angularVelocity_);
  velocityDirty_ = true;
  MarkDirty();
}

void Rigidbody::SetCollisionDetection(CollisionDetection mode) {
  if (mode == detection_) return;
  detection_ = mode;
  MarkDirty();
}

void Rigidbody::SetCollisionGroup(std::uint32_t group) {
  if (group == group_) return;
  group_ = group;
  MarkDirty();  // pairs found under the old group are rebuilt
}

void Rigidbody::SetVelocity(const Vec3& v) {
  velocity_ = MaskedLinear(v);
  velocityDirty_ = true;
  // Setting zero asks for no wake, so stopping a sleeping body leaves it asleep.
  if (v != vec3::zero) wakeRequested_ = true;
}

Vec3 Rigidbody::angularVelocity() const {
  // Stored in radians per second; pi comes out as 180.
  return angularVelocity_ / kDegToRad;
}

void Rigidbody::SetAngularVelocity(const Vec3& degreesPerSecond) {
  angularVelocity_ = MaskedAngular(degreesPerSecond * kDegToRad);
  velocityDirty_ = true;
  if (degreesPerSecond != vec3::zero) wakeRequested_ = true;
}

// Force and Acceleration add to force_ for the next step; the other two change velocity_
// immediately. With mass 2, an Impulse of 10 adds 5 m/s, while an Acceleration of 10 adds 20 N.
// Kinematic bodies ignore all modes.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      // Scaled by mass so that dividing by it during the step cancels out.
      force_ += force * mass_;
      break;
    case ForceMode::Impulse:
      // Going through SetVelocity keeps frozen axes at zero and marks the velocity for the next
      // step.
      SetVelocity(velocity_ + force / mass_);
      break;
    case ForceMode::VelocityChange:
      SetVelocity(velocity_ + force);
      break;
  }
  if (force != vec3::zero) wakeRequested_ = true;
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  // Inertia is only known to Bullet; the instant modes treat the body as a unit sphere.
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque;
      break;
    case ForceMode::Acceleration:
      torque_ += torque * mass_;
      break;
    case ForceMode::Impulse:
      angularVelocity_ = MaskedAngular(angularVelocity_ + torque / mass_);
      velocityDirty_ = true;
      break;
    case ForceMode::VelocityChange:
      // Added straight to the stored radians per second, without the conversion from degrees that
      // SetAngularVelocity makes.
      angularVelocity_ = MaskedAngular(angularVelocity_ + torque);
      velocityDirty_ = true;
      break;
  }
  if (torque != vec3::zero) wakeRequested_ = true;
}

void Rigidbody::FreshenPose() {
  if (!poseStale_ || !body_) return;
  const btTransform pose = ToBt(transform().position(), transform().rotation());
  body_->setWorldTransform(pose);
  // Bullet keeps a separate pose for interpolation; left alone, it would still hold the old place.
  body_->setInterpolationWorldTransform(pose);
  poseStale_ = false;
}

// Needs body_ to exist unless poseStale_ is set, since only the transform branch does without it.
btTransform Rigidbody::BulletPose() const {
  if (poseStale_) return ToBt(transform().position(), transform().rotation());
  return body_->getWorldTransform();
}

Vec3 Rigidbody::position() const {
  if (body_ && stepped_ && !poseStale_) return FromBt(body_->getWorldTransform().getOrigin());
  return transform().position();
}

Quat Rigidbody::rotation() const {
  if (body_ && stepped_ && !poseStale_) return FromBt(body_->getWorldTransform().getRotation());
  return transform().rotation();
}

void Rigidbody::MovePosition(const Vec3& worldPosition) {
  // Only a request: a second call before the step replaces the first.
  movePosition_ = worldPosition;
  hasMovePosition_ = true;
  wakeRequested_ = true;
}

void Rigidbody::MoveRotation(const Quat& worldRotation) {
  moveRotation_ = glm::normalize(worldRotation);
  hasMoveRotation_ = true;
  wakeRequested_ = true;
}

void Rigidbody::SetSleepDelay(float seconds) {
  assert(seconds > 0 && seconds <= kMaxSleepDelay && "Rigidbody::SetSleepDelay: 0 < delay <= 2");
  // Where asserts are compiled out, the clamp still keeps the range: 0 becomes 0.001 and 5 becomes
  // 2.
  sleepDelay_ = std::clamp(seconds, 1e-3f, kMaxSleepDelay);
  // The tag carries its own copy of the delay, so it is updated here without marking the body
  // dirty.
  if (auto* tag = static_cast<PhysicsTag*>(tag_)) tag->sleepDelay = sleepDelay_;
}

void Rigidbody::SetSleepIgnoresLengthwiseSpin(bool ignore) {
  if (ignore == sleepIgnoresLengthwiseSpin_) return;
  sleepIgnoresLengthwiseSpin_ = ignore;
  MarkDirty();  // the axis comes from the shape
}

bool Rigidbody::IsSleeping() const {
  return body_ && inWorld_ && !kinematic_ && body_->getActivationState() == ISLAND_SLEEPING;
}

// Sleep and WakeUp each withdraw the other's request, so the later of the two calls wins.
void Rigidbody::Sleep() {
  if (kinematic_) return;
  sleepRequested_ = true;
  wakeRequested_ = false;
}

void Rigidbody::WakeUp() {
  wakeRequested_ = true;
  sleepRequested_ = false;
}

// Zeroes the frozen world axes and leaves the others as they are.
Vec3 Rigidbody::MaskedLinear(const Vec3& v) const {
  Vec3 out = v;
  if (HasAny(constraints_, RigidbodyConstraints::FreezePositionX)) out.x = 0;
  if (HasAny(constraints_, RigidbodyConstraints::FreezePositionY)) out.y = 0;
  if (HasAny(constraints_, RigidbodyConstraints::FreezePositionZ)) out.z = 0;
  return out;
}

Vec3 Rigidbody::MaskedAngular(const Vec3& v) const {
  Vec3 out = v;
  if (HasAny(constraints_, RigidbodyConstraints::FreezeRotationX)) out.x = 0;
  if (HasAny(constraints_, RigidbodyConstraints::FreezeRotationY)) out.y = 0;
  if (HasAny(constraints_, RigidbodyConstraints::FreezeRotationZ)) out.z = 0;
  return out;
}

}  // namespace engine
