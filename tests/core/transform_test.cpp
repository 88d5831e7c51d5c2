/*
 * Checks the rotation helpers and the parent and child poses against values worked out by hand.
 * Tests set local or world values on a small tree and read the derived ones back. Results are
 * compared within a small tolerance because they pass through float rotations.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/scene.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
  // +90 about y turns forward into right (x right, y up, z forward).
  ExpectNear(QuatFromEuler({0, 90, 0}) * vec3::forward, vec3::right);
  // +90 about x tips forward down.
  ExpectNear(QuatFromEuler({90, 0, 0}) * vec3::forward, -vec3::up);
  // z first, then x, then y: the up vector rolled by z=90 is -x; x=90 keeps it; y=90 gives +z.
  ExpectNear(QuatFromEuler({90, 90, 90}) * vec3::up, vec3::forward);
  ExpectNear(QuatFromEuler({0, 0, 90}) * vec3::right, vec3::up);
}

TEST(Transform, EulerRoundTripsInZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {350, 5, 100}, {0, 270, 0}, {45, 180, 359}, {300, 0, 0}};
  for (const Vec3& e : cases) {
    // Different angles can describe one rotation, so the rotations are compared here; the angles
    // themselves are checked for one plain case below.
    Vec3 back = EulerFromQuat(QuatFromEuler(e));
    // Same rotation, and each angle in [0, 360).
    EXPECT_LT(AngleBetween(QuatFromEuler(back), QuatFromEuler(e)), 0.01f) << e.x << " " << e.y;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  ExpectNear(EulerFromQuat(QuatFromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(Transform, ChildFollowsParentPoseAndScale) {
  Scene scene;
  GameObject* parent = scene.CreateObject("p");
  GameObject* child = scene.CreateObject("c", parent);
  parent->transform().SetPosition({1, 2, 3});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  child->transform().SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (1, 2, 3).
  ExpectNear(child->transform().position(), {3, 2, 3});
  ExpectNear(child->transform().forward(), vec3::right);
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  ExpectNear(parent->transform().InverseTransformPoint(child->transform().position()), {0, 0, 1});
  ExpectNear(parent->transform().TransformPoint({0, 0, 1}), {3, 2, 3});
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
  Scene scene;
  GameObject* parent = scene.CreateObject("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 180, 0});
  parent->transform().SetLocalScale({2, 1, 1});

  GameObject* a = scene.CreateObject("a");
  a->transform().SetPosition({1, 1, 1});
  a->SetParent(parent, true);
  ExpectNear(a->transform().position(), {1, 1, 1});
  // The parent is stretched by 2 along x, so the child's own x scale must become 0.5 to keep its
  // world size.
  ExpectNear(a->transform().lossyScale(), {1, 1, 1});

  GameObject* b = scene.CreateObject("b");
  b->transform().SetPosition({1, 1, 1});
  b->SetParent(parent, false);
  ExpectNear(b->transform().localPosition(), {1, 1, 1});
  // (1, 1, 1) is scaled to (2, 1, 1), turned by 180 about y to (-2, 1, -1) and moved by 10 along
  // x.
  ExpectNear(b->transform().position(), {8, 1, -1});

  // Back to the root, keeping the world pose.
  b->SetParent(nullptr, true);
  ExpectNear(b->transform().position(), {8, 1, -1});
}

TEST(Transform, MovingAParentMovesGrandchildren) {
  Scene scene;
  GameObject* a = scene.CreateObject("a");
  GameObject* b = scene.CreateObject("b", a);
  GameObject* c = scene.CreateObject("c", b);
  c->transform().SetLocalPosition({0, 1, 0});
  ExpectNear(c->transform().position(), {0, 1, 0});  // caches world values
  // c has already worked out its world position, so this change must reach it two levels down.
  a->transform().SetPosition({5, 0, 0});
  ExpectNear(c->transform().position(), {5, 1, 0});
  b->transform().SetLocalEulerAngles({0, 0, 90});
  // The turn of b swings c's offset from (0, 1, 0) to (-1, 0, 0), seen from b at (5, 0, 0).
  ExpectNear(c->transform().position(), {4, 0, 0});
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  Scene scene;
  GameObject* o = scene.CreateObject("o");
  o->transform().SetPosition({0, 0, -10});
  o->transform().LookAt({10, 0, -10});
  ExpectNear(o->transform().forward(), vec3::right);
  ExpectNear(o->transform().up(), vec3::up);
  // The view direction is now parallel to up, which then cannot settle the roll. The expected
  // right is +x, not the -z left by the first LookAt, so the result does not depend on the earlier
  // rotation.
  o->transform().LookAt({0, 10, -10});  // straight up: still a valid rotation
  ExpectNear(o->transform().forward(), vec3::up);
  ExpectNear(o->transform().right(), vec3::right);
}

}  // namespace
