// Overlap, ray and sphere-sweep queries against the world as of the last step.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_bullet.h"

namespace engine {

namespace {

// The collider hit by a query, from the object and the child or triangle index Bullet reports.
Collider* QueryCollider(const btCollisionObject* o, int index) {
  const PhysicsTag* tag = TagOf(o);
  if (!tag || tag->empty) return nullptr;
  if (tag->collider) return tag->collider;
  if (!tag->solids) return nullptr;
  if (index >= 0 && index < static_cast<int>(tag->solids->size())) return (*tag->solids)[index];
  return tag->solids->size() == 1 ? (*tag->solids)[0] : nullptr;
}

bool Admits(const Collider* c, std::uint32_t mask, QueryTriggers triggers) {
  if (!c) return false;
  if (c->isTrigger && triggers == QueryTriggers::Ignore) return false;
  return ((mask >> c->gameObject().layer()) & 1u) != 0;
}

// Whether any collider of the object could be admitted, so that the narrowphase runs only for
// those: a query for one layer in a crowd of ragdolls would otherwise test every bone it meets.
bool MayAdmit(const btCollisionObject* o, std::uint32_t mask, QueryTriggers triggers) {
  const PhysicsTag* tag = TagOf(o);
  if (!tag || tag->empty) return false;
  if (tag->collider) return Admits(tag->collider, mask, triggers);
  if (!tag->solids) return false;
  return std::any_of(tag->solids->begin(), tag->solids->end(),
                     [&](const Collider* c) { return Admits(c, mask, triggers); });
}

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(std::uint32_t m, QueryTriggers t) : mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayAdmit(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0) return 0;
    // The query sphere is one of the two; the other is what it touches.
    const bool firstIsQuery = w0->getCollisionObject() == query;
    const btCollisionObjectWrapper* hit = firstIsQuery ? w1 : w0;
    Collider* c = QueryCollider(hit->getCollisionObject(), firstIsQuery ? i1 : i0);
    if (Admits(c, mask, triggers)) found.push_back(c);
    return 0;
  }
  const btCollisionObject* query = nullptr;
  std::uint32_t mask;
  QueryTriggers triggers;
  std::vector<Collider*> found;
};

// The closest hit of a ray or a sweep that the mask and the trigger option admit. `Base` is
// Bullet's closest-ray or closest-convex callback; `hitObject` reads the hit's object off its
// result type.
template <class Base, class Result, const btCollisionObject* Result::*hitObject>
struct ClosestAdmitted : Base {
  ClosestAdmitted(const btVector3& from, const btVector3& to, std::uint32_t m, QueryTriggers t)
      : Base(from, to), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayAdmit(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(Result& r, bool normalInWorld) override {
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = QueryCollider(r.*hitObject, index);
    if (!Admits(c, mask, triggers)) return this->m_closestHitFraction;
    collider = c;
    return Base::addSingleResult(r, normalInWorld);
  }
  std::uint32_t mask;
  QueryTriggers triggers;
  Collider* collider = nullptr;
};

using RayCallback =
    ClosestAdmitted<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult,
                    &btCollisionWorld::LocalRayResult::m_collisionObject>;
using SweepCallback = ClosestAdmitted<btCollisionWorld::ClosestConvexResultCallback,
                                      btCollisionWorld::LocalConvexResult,
                                      &btCollisionWorld::LocalConvexResult::m_hitCollisionObject>;

// Rays of unlimited length are cut here; no arena comes near it.
constexpr float kFarthest = 10000.0f;

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
  if (structureDirty_) SyncStructure();
  if (!(radius > 0)) return {};
  btSphereShape sphere(radius);
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCallback callback(layerMask, triggers);
  callback.query = &query;
  bullet_->world.contactTest(&query, callback);
  std::vector<Collider*>& found = callback.found;
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
  if (structureDirty_) SyncStructure();
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0)) return false;
  const Vec3 dir = direction / length;
  const float reach = std::min(maxDistance, kFarthest);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * reach);
  RayCallback callback(from, to, layerMask, triggers);
  bullet_->world.rayTest(from, to, callback);
  if (!callback.hasHit() || !callback.collider) return false;
  hit.point = FromBt(callback.m_hitPointWorld);
  hit.normal = glm::normalize(FromBt(callback.m_hitNormalWorld));
  hit.distance = static_cast<float>(callback.m_closestHitFraction) * reach;
  hit.collider = callback.collider;
  return true;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                              QueryTriggers triggers) {
  if (structureDirty_) SyncStructure();
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance > 0) || !(radius > 0)) return false;
  const Vec3 dir = direction / length;
  const float reach = std::min(maxDistance, kFarthest);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * reach));
  btSphereShape sphere(radius);
  SweepCallback callback(from.getOrigin(), to.getOrigin(), layerMask, triggers);
  bullet_->world.convexSweepTest(&sphere, from, to, callback);
  if (!callback.hasHit() || !callback.collider) return false;
  hit.point = FromBt(callback.m_hitPointWorld);
  hit.normal = glm::normalize(FromBt(callback.m_hitNormalWorld));
  hit.distance = static_cast<float>(callback.m_closestHitFraction) * reach;
  hit.collider = callback.collider;
  return true;
}

}  // namespace engine
