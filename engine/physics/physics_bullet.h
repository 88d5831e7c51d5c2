#pragma once
// Private to engine/physics: the Bullet objects of one world and the contact bookkeeping.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/pair_cache.h"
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

// A pair of colliders in contact (or overlapping, for a trigger) at the last step.
struct PairState {
  Ref<Collider> a;
  Ref<Collider> b;
  std::uint32_t idA = 0;
  std::uint32_t idB = 0;
  bool trigger = false;
  std::int64_t seenStep = 0;
  int event = -1;  // this step's Enter or Stay in PairTable::events, if any
};

struct ContactEvent {
  enum class Kind { Enter, Stay, Exit };
  Kind kind = Kind::Enter;
  bool trigger = false;
  Ref<Collider> a;
  Ref<Collider> b;
  // The contact points as seen from a: points[first, first + count) of the table.
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  Vec3 velocityA{0};
  Vec3 velocityB{0};
};

// The live pairs in a flat array with a hashed index, and the events waiting to be sent. Walked
// every step in a big crowd, so nothing here allocates once the arrays have grown.
class PairTable {
 public:
  static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
  }
  PairState* Find(std::uint64_t key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &pairs_[it->second];
  }
  PairState& Add(std::uint64_t key, PairState state) {
    index_.emplace(key, static_cast<std::uint32_t>(pairs_.size()));
    pairs_.push_back(std::move(state));
    return pairs_.back();
  }
  // Removes pairs_[i]; the last pair takes its place.
  void EraseAt(std::size_t i) {
    index_.erase(Key(pairs_[i].idA, pairs_[i].idB));
    if (i + 1 != pairs_.size()) {
      pairs_[i] = std::move(pairs_.back());
      index_[Key(pairs_[i].idA, pairs_[i].idB)] = static_cast<std::uint32_t>(i);
    }
    pairs_.pop_back();
  }
  std::vector<PairState>& pairs() { return pairs_; }

  std::vector<ContactEvent> events;
  std::vector<ContactPoint> points;
  // Handed to the callbacks; kept so their contact arrays keep their room.
  Collision forA;
  Collision forB;

 private:
  std::vector<PairState> pairs_;
  std::unordered_map<std::uint64_t, std::uint32_t> index_;
};

// Bullet's world, refitting the bounds only of what moved: a kinematic body keeps DISABLE_
// DEACTIVATION (so whatever comes to touch it is found) but one standing still needs no refit.
// A body's broadphase leaf is also shrunk back round it once the body has slowed down.
//
// Bodies fall asleep as Bullet's own test has it, but each after its own delay, and a body may
// have an axis whose spin is not counted: a thin limb lying still spins fast about its length
// from the smallest joint correction, since it has next to no inertia about it, and would
// otherwise keep its whole ragdoll awake for as long as it lies.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;

 protected:
  void updateActivationState(btScalar timeStep) override;
};

struct PhysicsWorld::Bullet {
  explicit Bullet(const std::uint32_t* matrix);
  ~Bullet();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  PairCache pairCache;
  btDbvtBroadphase broadphase{&pairCache};
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerFilter filter;
  // Stands in for the shape of a body without solid colliders; such a body touches nothing.
  btSphereShape placeholder{0.05f};

  PairTable pairs;
  // Shapes of removed colliders, kept until the compounds that may point at them are rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> retired;
};

}  // namespace engine
