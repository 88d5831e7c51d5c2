#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Scene;
class SpringJoint;
class CharacterJoint;

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

struct RaycastHit {
  Vec3 point{0};       // [Units: m] world
  Vec3 normal{0};      // world, unit, facing the ray
  float distance = 0;  // [Units: m] from the origin along the direction
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

// The scene's physics: a Bullet world stepped by the frame loop, the layer collision matrix,
// queries, and the contact and trigger callbacks sent after each step.
//
// A step, in order: pick up changes made since the last step (colliders, bodies, layers,
// activation), move kinematic bodies and teleported ones to their transforms, apply joint springs
// and forces, step Bullet, apply drag, write dynamic poses to their transforms, then send
// Exit / Enter / Stay callbacks. Callbacks go to the enabled components of the collider's
// object and of its body's object; a collider that is disabled or destroyed sends its exits at
// once. Queries see the world as of the last step.
class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The scene's world, added on first use.
  static PhysicsWorld& Get(Scene& scene);

  void PhysicsStep(float stepLength) override;

  // [Units: m/s²] Default (0, -9.81, 0).
  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);

  // Whether colliders on layers a and b touch; all pairs do by default. Symmetric.
  // [Limit: 0..31] Changes apply to pairs found from the next step on.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // A collision group no body of this world has yet (see Rigidbody::SetCollisionGroup).
  std::uint32_t NewCollisionGroup() { return nextGroup_++; }

  // Colliders overlapping the sphere, in registration order. `layerMask` bit n admits layer n.
  std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius,
                                       std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  // Closest hit along the ray within `maxDistance`. `direction` need not be unit.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(),
               std::uint32_t layerMask = kAllLayers,
               QueryTriggers triggers = QueryTriggers::Collide);
  // A sphere of `radius` swept along the ray; shapes it starts inside are not reported.
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                  float maxDistance = std::numeric_limits<float>::infinity(),
                  std::uint32_t layerMask = kAllLayers,
                  QueryTriggers triggers = QueryTriggers::Collide);

  // Diagnostics for tests and the debug panel.
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int awakeBodyCount() const;
  std::int64_t stepCount() const { return stepCount_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class SpringJoint;
  friend class CharacterJoint;
  struct Bullet;

  // Registration from the components' OnEnable / OnDisable.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void AddSpring(SpringJoint& j);
  void RemoveSpring(SpringJoint& j);
  void AddCharacterJoint(CharacterJoint& j);
  void RemoveCharacterJoint(CharacterJoint& j);

  // Step phases (physics_world.cpp).
  void SyncStructure();
  void SyncCollider(Collider& c);
  void ResolveBody(Collider& c);
  void BuildColliderObject(Collider& c);
  void DropColliderObject(Collider& c);
  void RebuildBody(Rigidbody& b);
  void AddBodyToWorld(Rigidbody& b);
  void RemoveBodyFromWorld(Rigidbody& b);
  void SyncPoses();
  void PushBodyState();
  void PullBodyState(float step);
  void WriteTransforms();
  void SyncJoints();
  void ApplySprings(float step);

  // Contacts (physics_contacts.cpp).
  void CollectContacts();
  void ExitPairsOf(Collider& c);
  void RetireShape(Collider& c);
  void Deliver();

  Scene& scene_;
  std::unique_ptr<Bullet> bullet_;
  Vec3 gravity_{0, -9.81f, 0};
  std::array<std::uint32_t, 32> layerMatrix_;
  std::uint32_t nextColliderId_ = 1;
  std::uint32_t nextGroup_ = 1;
  std::int64_t stepCount_ = 0;
  bool resolveAll_ = true;
  bool writeOrderDirty_ = true;
  bool jointBodiesDirty_ = true;  // a body came or went: joints look theirs up again

  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Rigidbody*> writeOrder_;  // parents before children
  std::vector<SpringJoint*> springs_;
  std::vector<CharacterJoint*> characterJoints_;

  bool delivering_ = false;
  bool structureDirty_ = true;
};

}  // namespace engine
