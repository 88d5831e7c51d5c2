#include "engine/physics/offset_convex_shape.h"

#include <new>

namespace engine {

namespace {

// The pair with each offset shape replaced by its child, moved by its offset; the child pair's
// own algorithm does the work and keeps the manifold.
class OffsetShapeAlgorithm : public btCollisionAlgorithm {
 public:
  explicit OffsetShapeAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
      : btCollisionAlgorithm(info) {}
  ~OffsetShapeAlgorithm() override { DropChild(); }
  OffsetShapeAlgorithm(const OffsetShapeAlgorithm&) = delete;
  OffsetShapeAlgorithm& operator=(const OffsetShapeAlgorithm&) = delete;

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    const Unwrapped ua(a);
    const Unwrapped ub(b);
    // As inside a compound, two shapes make contact only once their bounds touch: a body resting
    // a hair above the floor is not yet on it.
    btVector3 minA, maxA, minB, maxB;
    ua.wrap.getCollisionShape()->getAabb(ua.pose, minA, maxA);
    ub.wrap.getCollisionShape()->getAabb(ub.pose, minB, maxB);
    if (!TestAabbAgainstAabb2(minA, maxA, minB, maxB)) {
      DropChild();
      return;
    }
    if (!child_) {
      child_ =
          m_dispatcher->findAlgorithm(&ua.wrap, &ub.wrap, nullptr, BT_CONTACT_POINT_ALGORITHMS);
      if (!child_) return;
    }
    // The result names its bodies in its own order, which may be the other way round.
    const btCollisionObjectWrapper* was0 = result->getBody0Wrap();
    const btCollisionObjectWrapper* was1 = result->getBody1Wrap();
    const bool straight = result->getBody0Internal() == a->getCollisionObject();
    result->setBody0Wrap(straight ? &ua.wrap : &ub.wrap);
    result->setBody1Wrap(straight ? &ub.wrap : &ua.wrap);
    child_->processCollision(&ua.wrap, &ub.wrap, info, result);
    result->setBody0Wrap(was0);
    result->setBody1Wrap(was1);
  }

  btScalar calculateTimeOfImpact(btCollisionObject* /*a*/, btCollisionObject* /*b*/,
                                 const btDispatcherInfo& /*info*/,
                                 btManifoldResult* /*result*/) override {
    return 1;  // as a compound has it: continuous collision sweeps the body, not its parts
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (child_) child_->getAllContactManifolds(manifolds);
  }

 private:
  // The child pair's algorithm and its manifold go, and with them any contact points.
  void DropChild() {
    if (!child_) return;
    child_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(child_);
    child_ = nullptr;
  }

  struct Unwrapped {
    explicit Unwrapped(const btCollisionObjectWrapper* w)
        : pose(PoseOf(w)),
          wrap(w, ShapeOf(w), w->getCollisionObject(), pose, w->m_partId, w->m_index) {}
    static const btCollisionShape* ShapeOf(const btCollisionObjectWrapper* w) {
      const btCollisionShape* s = w->getCollisionShape();
      if (s->getShapeType() != CUSTOM_CONVEX_SHAPE_TYPE) return s;
      return &static_cast<const OffsetConvexShape*>(s)->child();
    }
    static btTransform PoseOf(const btCollisionObjectWrapper* w) {
      const btCollisionShape* s = w->getCollisionShape();
      if (s->getShapeType() != CUSTOM_CONVEX_SHAPE_TYPE) return w->getWorldTransform();
      return w->getWorldTransform() * static_cast<const OffsetConvexShape*>(s)->offset();
    }
    btTransform pose;
    btCollisionObjectWrapper wrap;
  };

  btCollisionAlgorithm* child_ = nullptr;
};

class OffsetShapeCreateFunc : public btCollisionAlgorithmCreateFunc {
 public:
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* /*a*/,
                                                 const btCollisionObjectWrapper* /*b*/) override {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(OffsetShapeAlgorithm));
    return new (memory) OffsetShapeAlgorithm(info);
  }
};

}  // namespace

void RegisterOffsetShapeAlgorithms(btCollisionDispatcher& dispatcher) {
  static OffsetShapeCreateFunc create;  // stateless: one serves every world
  for (int type = 0; type < MAX_BROADPHASE_COLLISION_TYPES; ++type) {
    dispatcher.registerCollisionCreateFunc(CUSTOM_CONVEX_SHAPE_TYPE, type, &create);
    dispatcher.registerCollisionCreateFunc(type, CUSTOM_CONVEX_SHAPE_TYPE, &create);
  }
}

OffsetConvexShape::OffsetConvexShape(btConvexShape& child, const btTransform& offset)
    : child_(child), offset_(offset) {
  m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
}

btVector3 OffsetConvexShape::localGetSupportingVertex(const btVector3& direction) const {
  return offset_ * child_.localGetSupportingVertex(direction * offset_.getBasis());
}

btVector3 OffsetConvexShape::localGetSupportingVertexWithoutMargin(
    const btVector3& direction) const {
  return offset_ * child_.localGetSupportingVertexWithoutMargin(direction * offset_.getBasis());
}

void OffsetConvexShape::batchedUnitVectorGetSupportingVertexWithoutMargin(
    const btVector3* directions, btVector3* supports, int count) const {
  for (int i = 0; i < count; ++i) {
    supports[i] = localGetSupportingVertexWithoutMargin(directions[i]);
  }
}

void OffsetConvexShape::getAabb(const btTransform& t, btVector3& aabbMin,
                                btVector3& aabbMax) const {
  child_.getAabb(t * offset_, aabbMin, aabbMax);
}

void OffsetConvexShape::getAabbSlow(const btTransform& t, btVector3& aabbMin,
                                    btVector3& aabbMax) const {
  child_.getAabbSlow(t * offset_, aabbMin, aabbMax);
}

void OffsetConvexShape::calculateLocalInertia(btScalar mass, btVector3& inertia) const {
  btVector3 aabbMin, aabbMax;
  child_.getAabb(offset_, aabbMin, aabbMax);
  const btVector3 size = aabbMax - aabbMin;
  const btScalar k = mass / btScalar(12);
  inertia.setValue(k * (size.y() * size.y() + size.z() * size.z()),
                   k * (size.x() * size.x() + size.z() * size.z()),
                   k * (size.x() * size.x() + size.y() * size.y()));
}

}  // namespace engine
