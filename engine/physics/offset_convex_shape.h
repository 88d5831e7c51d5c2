#pragma once
// Private to engine/physics: one convex shape placed off its body's origin.
#include <btBulletCollisionCommon.h>

namespace engine {

// A body of one shape set off its origin (a stickman's bone, which turns about its joint) would
// need a compound of one child. Between two compounds Bullet walks children, manifolds and child
// algorithms for every pair, which in a crowd costs more than the contact itself. This shape is
// the child moved by its offset: the body keeps its origin, centre of mass and inertia as the
// compound gave them, and a pair of these is handed straight to the algorithm of the two children
// (RegisterOffsetShapeAlgorithms); queries see it as the convex shape it is.
class OffsetConvexShape : public btConvexShape {
 public:
  OffsetConvexShape(btConvexShape& child, const btTransform& offset);

  const btConvexShape& child() const { return child_; }
  const btTransform& offset() const { return offset_; }

  btVector3 localGetSupportingVertex(const btVector3& direction) const override;
  btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override;
  void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions,
                                                         btVector3* supports,
                                                         int count) const override;
  void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
  void getAabbSlow(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
  // Scale and margin are the child's, set when it was built.
  void setLocalScaling(const btVector3& /*scaling*/) override {}
  const btVector3& getLocalScaling() const override { return child_.getLocalScaling(); }
  void setMargin(btScalar /*margin*/) override {}
  btScalar getMargin() const override { return child_.getMargin(); }
  int getNumPreferredPenetrationDirections() const override { return 0; }
  void getPreferredPenetrationDirection(int /*index*/, btVector3& direction) const override {
    direction.setValue(0, 0, 0);
  }
  // As a compound of this one child has it: a box the size of the child's bounds.
  void calculateLocalInertia(btScalar mass, btVector3& inertia) const override;
  const char* getName() const override { return "OffsetConvex"; }

 private:
  btConvexShape& child_;
  btTransform offset_;
};

// Lets `dispatcher` collide offset shapes through the algorithms of their children.
void RegisterOffsetShapeAlgorithms(btCollisionDispatcher& dispatcher);

}  // namespace engine
