#pragma once
// Private to engine/physics: the Bullet objects of one world and the contact bookkeeping.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

bool PairAllowed(const PhysicsTag& a, const PhysicsTag& b, const std::uint32_t* layerMatrix);

class LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const std::uint32_t* matrix) : matrix_(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsTag* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsTag* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    return PairAllowed(*a, *b, matrix_);
  }

 private:
  const std::uint32_t* matrix_;
};

struct PairState {
  Ref<Collider> a;
  Ref<Collider> b;
  bool trigger = false;
  std::int64_t seenStep = 0;
};

struct ContactEvent {
  enum class Kind { Enter, Stay, Exit };
  Kind kind = Kind::Enter;
  bool trigger = false;
  Ref<Collider> a;
  Ref<Collider> b;
  std::vector<ContactPoint> contacts;  // as seen from a
  Vec3 velocityA{0};
  Vec3 velocityB{0};
};

// Bullet's world, refitting the bounds only of what moved: a kinematic body keeps DISABLE_
// DEACTIVATION (so whatever comes to touch it is found) but one standing still needs no refit.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
      const PhysicsTag* tag = TagOf(o);
      if (tag && tag->boundsFresh) continue;
      updateSingleAabb(o);
    }
  }
};

struct PhysicsWorld::Bullet {
  explicit Bullet(const std::uint32_t* matrix);
  ~Bullet();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerFilter filter;
  // Stands in for the shape of a body without solid colliders; such a body touches nothing.
  btSphereShape placeholder{0.05f};

  std::map<std::uint64_t, PairState> pairs;
  std::vector<ContactEvent> events;
  // Shapes of removed colliders, kept until the compounds that may point at them are rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> retired;
};

}  // namespace engine
