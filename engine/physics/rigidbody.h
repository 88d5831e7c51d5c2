#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btRigidBody;
class btTransform;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

// Axes a body may not move along or turn about (world axes); combine with |.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) |
                                           static_cast<std::uint32_t>(b));
}
inline bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bits)) != 0;
}

enum class ForceMode {
  Force,           // [Units: N] spread over the next step, mass-dependent
  Acceleration,    // [Units: m/s²] spread over the next step, mass-independent
  Impulse,         // [Units: N·s] at once, mass-dependent
  VelocityChange,  // [Units: m/s] at once, mass-independent
};

enum class CollisionDetection {
  Discrete,
  Continuous,  // swept against fast motion; costs more
};

// A body simulated by the scene's PhysicsWorld, shaped by the colliders on its object and on the
// objects below it (down to the next Rigidbody). A dynamic body writes its world pose to the
// transform after each step; moving its transform from game code teleports it at the next step.
// A kinematic body follows its transform (or MovePosition) and pushes dynamic ones.
// Structural changes (mass, kinematic, constraints, colliders) take effect at the next step;
// velocities and forces set between steps are used by the next step.
class Rigidbody : public Component {
 public:
  static constexpr float kMaxSleepDelay = 2.0f;  // [Units: s] Bullet's own delay

  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kg);  // [Units: kg] [Limit: > 0]
  // [Units: 1/s] [Limit: >= 0] After each step velocity *= clamp01(1 - step * drag).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  // [Units: 1/s] [Limit: >= 0] The same model for the angular velocity.
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetection collisionDetection() const { return detection_; }
  void SetCollisionDetection(CollisionDetection mode);
  // Solid colliders of bodies that share a group other than 0 never touch each other (the parts
  // of one ragdoll). Triggers still see them. Take groups from PhysicsWorld::NewCollisionGroup.
  std::uint32_t collisionGroup() const { return group_; }
  void SetCollisionGroup(std::uint32_t group);

  // [Units: m/s] world
  Vec3 velocity() const { return velocity_; }
  void SetVelocity(const Vec3& v);
  // [Units: deg/s] world, about each axis
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& degreesPerSecond);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // [Units: N·m for Force] Torque about the centre, world axes.
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  // The pose the physics holds (the transform's, until the body has been stepped).
  Vec3 position() const;
  Quat rotation() const;
  // Moves the body at the next step: a kinematic body sweeps there (pushing what is in the way),
  // a dynamic one is placed there keeping its velocity.
  void MovePosition(const Vec3& worldPosition);
  void MoveRotation(const Quat& worldRotation);

  // World pose before the last step, for drawing between steps: blend towards position() with
  // alpha = Loop::physicsBacklog() / Time::fixedDeltaTime. Equal to the current pose after a
  // teleport or before the first step.
  Vec3 previousPosition() const { return previousPosition_; }
  Quat previousRotation() const { return previousRotation_; }

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  // [Units: s] [Limit: 0 < delay <= 2] How long the body must have been slow before it may fall
  // asleep with whatever touches it (2 s, the most, by default). A shorter one lets a body that
  // has come to rest stop costing anything sooner.
  float sleepDelay() const { return sleepDelay_; }
  void SetSleepDelay(float seconds);
  // A body made of one capsule that lies still may still spin fast about its length (a ragdoll's
  // limb, which has next to no inertia about it, turns the smallest joint correction into spin).
  // With this on, that spin does not keep it awake; any other motion still does. Off by default:
  // a log rolling slowly along the floor must not stop.
  bool sleepIgnoresLengthwiseSpin() const { return sleepIgnoresLengthwiseSpin_; }
  void SetSleepIgnoresLengthwiseSpin(bool ignore);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class SpringJoint;
  friend class CharacterJoint;

  Vec3 MaskedLinear(const Vec3& v) const;
  Vec3 MaskedAngular(const Vec3& v) const;
  void MarkDirty() { dirty_ = true; }
  // A kinematic body outside the broadphase (a standing stickman's bones) is not posed each
  // step; whoever needs its Bullet pose brings it up to date first.
  void FreshenPose();
  // The Bullet pose, or the transform's while that lags.
  btTransform BulletPose() const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetection detection_ = CollisionDetection::Discrete;
  std::uint32_t group_ = 0;
  float sleepDelay_ = kMaxSleepDelay;
  bool sleepIgnoresLengthwiseSpin_ = false;

  // Between steps these are the truth; the world pushes them before a step and reads them after.
  Vec3 velocity_{0};
  Vec3 angularVelocity_{0};  // rad/s
  Vec3 force_{0};
  Vec3 torque_{0};
  bool velocityDirty_ = false;
  bool wakeRequested_ = false;
  bool sleepRequested_ = false;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vec3 movePosition_{0};
  Quat moveRotation_{1, 0, 0, 0};

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> shape_;  // the compound or offset shape the body is made of
  std::vector<Collider*> solids_;            // by child index of shape_; null once removed
  void* tag_ = nullptr;
  bool dirty_ = true;
  bool inWorld_ = false;
  bool stepped_ = false;
  bool poseStale_ = false;  // the Bullet pose lags the transform (see FreshenPose)
  int builtLayer_ = -1;
  int depth_ = 0;
  Vec3 bulletPosition_{0};  // the Bullet pose last written to the transform
  Quat bulletRotation_{1, 0, 0, 0};
  Vec3 writtenPosition_{0};  // what the transform read back after that write
  Quat writtenRotation_{1, 0, 0, 0};
  Vec3 previousPosition_{0};
  Quat previousRotation_{1, 0, 0, 0};
  Vec3 velocityBeforeStep_{0};
  Vec3 positionBeforeStep_{0};
};

}  // namespace engine
