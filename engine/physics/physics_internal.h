#pragma once
// Private to engine/physics: Bullet conversions and what each Bullet object carries back to us.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;

inline btVector3 ToBt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline Vec3 FromBt(const btVector3& v) {
  return Vec3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline btQuaternion ToBt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat FromBt(const btQuaternion& q) {
  return Quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
              static_cast<float>(q.z()));
}
inline btTransform ToBt(const Vec3& p, const Quat& q) {
  return btTransform(ToBt(q), ToBt(p));
}

enum class BodyKind : unsigned char { Static, Kinematic, Dynamic };

// The user pointer of every collision object we add.
struct PhysicsTag {
  Collider* collider = nullptr;  // own object of one collider (static or trigger)
  Rigidbody* body = nullptr;     // the body it belongs to (for a body: itself)
  int layer = 0;
  std::uint32_t group = 0;  // the body's collision group; solids of one group never touch
  BodyKind kind = BodyKind::Static;
  bool trigger = false;
  bool empty = false;  // a body without solid colliders: touches nothing
  // A kinematic body that has not moved since its bounds were last fitted (see DynamicsWorld).
  bool boundsFresh = false;
  bool boundsSet = false;
  // [Units: s] How long a body must be slow before it may sleep (Rigidbody::sleepDelay).
  float sleepDelay = 2.0f;
  // Spin about this axis of the body's own frame keeps no body awake (a limb's length); zero
  // for none.
  btVector3 restSpinAxis{0, 0, 0};
  // A body's colliders by child index of its compound shape.
  const std::vector<Collider*>* solids = nullptr;
};

inline PhysicsTag* TagOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsTag*>(o->getUserPointer()) : nullptr;
}

// Smallest extent a shape is built with, so an object scaled to nothing stays valid for Bullet.
inline constexpr float kMinExtent = 1e-3f;

}  // namespace engine
