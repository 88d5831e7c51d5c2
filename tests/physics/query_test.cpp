/*
 * Checks overlap, ray and sphere-cast queries on small scenes whose answers follow by hand from
 * positions and sizes. Each test places its colliders, runs one frame, and only then queries the
 * world, comparing the names of the objects found. Layer masks and trigger handling are varied
 * over an unchanged scene, so a different answer comes from the query's arguments alone.
 */
#include "physics/physics_fixture.h"

namespace test {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  // Places a sphere collider without a Rigidbody. Its surface lies 0.5 m from the given point,
  // which the expected distances in the tests rely on.
  SphereCollider* Post(const char* name, const Vec3& at, int layer, bool trigger) {
    GameObject* o = scene.CreateObject(name);
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<SphereCollider>();
    c->radius = 0.5f;
    c->isTrigger = trigger;
    return c;
  }
  // Keeps the order of the results, so comparing with a list checks order as well as content.
  static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject().name());
    return out;
  }
};

TEST_F(QueryTest, OverlapSphereReturnsExactlyWhatIsInsideInOrder) {
  // Surfaces at 0.9 (inside a 1 m sphere), 1.1 (outside), and one on another layer.
  Post("Far", {1.6f, 0, 0}, 0, false);
  Post("Near", {1.4f, 0, 0}, 0, false);
  Post("Zone", {0, 0, 1.4f}, 0, true);
  Post("Other", {0, 1.4f, 0}, 9, false);
  Post("Centre", {0, 0, 0}, 0, false);
  Frames(1);
  struct Case {
    std::uint32_t mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;
  };
  // The expected order is that of creation, not of distance: Centre surrounds the query point yet
  // comes last. "Far" is absent from every case, its surface being 1.1 m away.
  const Case cases[] = {
      {kAllLayers, QueryTriggers::Collide, {"Near", "Zone", "Other", "Centre"}},
      {kAllLayers, QueryTriggers::Ignore, {"Near", "Other", "Centre"}},
      {1u << 0, QueryTriggers::Collide, {"Near", "Zone", "Centre"}},
      {1u << 9, QueryTriggers::Collide, {"Other"}},
      {0, QueryTriggers::Collide, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask);
    EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 1.0f, c.mask, c.triggers)), c.expected);
  }
}

TEST_F(QueryTest, OverlapSphereFindsEachColliderOfACompoundBody) {
  GameObject* root = scene.CreateObject("Root");
  root->AddComponent<Rigidbody>()->SetKinematic(true);
  // Left spans x from -0.75 to -0.25 and reaches into the 0.5 m sphere; Right starts at 2.25.
  // Returning every collider of a touched body would wrongly add Right.
  for (float x : {-0.5f, 2.5f}) {
    GameObject* part = scene.CreateObject(x < 0 ? "Left" : "Right", root);
    part->transform().SetLocalPosition({x, 0, 0});
    part->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  }
  Frames(1);
  EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 0.5f)), std::vector<std::string>{"Left"});
}

// The mask is checked before any shape is tested; a body's parts may be on other layers than the
// body, and each part counts by its own layer.
TEST_F(QueryTest, QueriesAdmitThePartsOfABodyByTheirOwnLayers) {
  GameObject* root = scene.CreateObject("Root");
  root->SetLayer(1);
  root->AddComponent<Rigidbody>()->SetKinematic(true);
  const struct {
    const char* name;
    float x;
    int layer;
  } parts[] = {{"Left", -0.3f, 3}, {"Right", 0.3f, 5}};
  for (const auto& p : parts) {
    GameObject* part = scene.CreateObject(p.name, root);
    part->SetLayer(p.layer);
    part->transform().SetLocalPosition({p.x, 0, 0});
    part->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
  }
  Frames(1);
  struct Case {
    std::uint32_t mask;
    std::vector<std::string> overlap;
    const char* rayHit;  // a ray down the x axis from the right
  };
  // Right spans x from 0.1 to 0.5 and Left from -0.5 to -0.1, so the ray meets Right first and
  // reaches Left only when the mask leaves Right out. Layer 1 belongs to the root, which has no
  // collider of its own, so that mask finds nothing.
  const Case cases[] = {
      {kAllLayers, {"Left", "Right"}, "Right"},
      {1u << 3, {"Left"}, "Left"},
      {1u << 5, {"Right"}, "Right"},
      {1u << 1, {}, nullptr},
      {0, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask);
    EXPECT_EQ(Names(world.OverlapSphere({0, 0, 0}, 0.6f, c.mask)), c.overlap);
    RaycastHit hit;
    const bool found = world.Raycast({3, 0, 0}, {-1, 0, 0}, hit, 10, c.mask);
    ASSERT_EQ(found, c.rayHit != nullptr);
    // The assertion above guarantees that rayHit is not null here.
    if (found) {
      EXPECT_EQ(hit.collider->gameObject().name(), c.rayHit);
    }
  }
}

TEST_F(QueryTest, RaycastHitsTheClosestAdmittedCollider) {
  Post("Zone", {0, 0, 2}, 0, true);
  Post("Wall", {0, 0, 4}, 2, false);
  Post("Back", {0, 0, 6}, 0, false);
  Frames(1);
  RaycastHit hit;
  // The direction has length 2, yet the distance expected is 1.5 m, from the origin to the
  // sphere's near surface: it is not measured in multiples of the direction.
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 2}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  // The mask admits every layer except Wall's, so the ray goes on to Back, whose surface is at 6 -
  // 0.5 = 5.5.
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~(1u << 2), QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "Back");
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
  // The ray ends 0.1 m short of Zone's surface. The call after it has no direction at all and must
  // report no hit.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 1.4f));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(QueryTest, SphereCastStopsWhereTheSphereTouches) {
  Post("Wall", {0, 0, 4}, 0, false);
  Post("Zone", {0, 0, 2}, 0, true);
  Frames(1);
  RaycastHit hit;
  // Zone lies nearer on the same path and would stop the sphere at 2 - 0.6 = 1.4 if triggers
  // counted.
  ASSERT_TRUE(
      world.SphereCast({0, 0.8f, 0}, 0.5f, {0, 0, 1}, hit, 10, kAllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  // Centres 1 m apart when touching: sqrt(1 - 0.8²) = 0.6 before the wall's centre.
  EXPECT_NEAR(hit.distance, 3.4f, 0.05f);
  // At a height of 2 m the centres never come closer than 2 m, twice the 1 m needed to touch.
  EXPECT_FALSE(world.SphereCast({0, 2, 0}, 0.5f, {0, 0, 1}, hit));
}

}  // namespace
}  // namespace test
