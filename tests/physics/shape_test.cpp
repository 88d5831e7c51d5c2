/*
 * Checks the world-space triangles that colliders hand out, and that a mesh collider carries a
 * falling ball. TrianglesOf fills a Mesh that already holds one dummy vertex, and ExpectOutward
 * then walks the index triples to test both the index offset and the winding. Because of the
 * dummy, loops over the vertices start at 1.
 */
#include "physics/physics_fixture.h"

namespace test {
namespace {

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
};

Mesh TrianglesOf(const Collider& c) {
  Mesh m;
  m.vertices.push_back({99, 99, 99});  // indices must count from what is already there
  c.AppendWorldTriangles(m.vertices, m.indices);
  return m;
}

// Every triangle faces away from `centre` (the winding a navigation bake reads as "up").
void ExpectOutward(const Mesh& m, const Vec3& centre) {
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]];
    const Vec3 b = m.vertices[m.indices[i + 1]];
    const Vec3 c = m.vertices[m.indices[i + 2]];
    // Index 0 is the dummy vertex, so meeting it means the collider numbered its own vertices from
    // zero.
    ASSERT_NE(m.indices[i], 0);
    const Vec3 n = glm::cross(b - a, c - a);
    // The centroid minus `centre` points out of a convex shape, so a positive dot product means an
    // outward normal. A `centre` outside the shape would make correct faces fail.
    EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0) << "triangle " << i / 3;
  }
}

TEST_F(PhysicsTest, BoxTrianglesFollowTheObjectsPoseAndScale) {
  GameObject* o = scene.CreateObject("Box");
  o->transform().SetPosition({10, 0, 0});
  o->transform().SetLocalScale({2, 1, 1});
  o->transform().SetEulerAngles({0, 90, 0});
  auto* box = o->AddComponent<BoxCollider>();
  box->size = {1, 2, 3};
  box->center = {0, 1, 0};
  const Mesh m = TrianglesOf(*box);
  EXPECT_EQ(m.indices.size(), 36u);
  Vec3 lo(1e9f), hi(-1e9f);
  for (std::size_t i = 1; i < m.vertices.size(); ++i) {
    lo = glm::min(lo, m.vertices[i]);
    hi = glm::max(hi, m.vertices[i]);
  }
  // x extent 2 (scaled) turned onto z, z extent 3 turned onto x; raised by the centre.
  EXPECT_NEAR(hi.x - lo.x, 3, 1e-4f);
  EXPECT_NEAR(hi.z - lo.z, 2, 1e-4f);
  EXPECT_NEAR(lo.y, 0, 1e-4f);
  EXPECT_NEAR(hi.y, 2, 1e-4f);
  ExpectOutward(m, {10, 1, 0});
}

TEST_F(PhysicsTest, RoundShapesGiveClosedOutwardMeshes) {
  GameObject* o = scene.CreateObject("Round");
  o->transform().SetPosition({0, 5, 0});
  auto* sphere = o->AddComponent<SphereCollider>();
  sphere->radius = 0.5f;
  ExpectOutward(TrianglesOf(*sphere), {0, 5, 0});
  for (int direction = 0; direction < 3; ++direction) {
    SCOPED_TRACE(direction);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = 0.25f;
    capsule->height = 2;
    capsule->direction = direction;
    const Mesh m = TrianglesOf(*capsule);
    ExpectOutward(m, {0, 5, 0});
    float reach = 0;
    for (std::size_t i = 1; i < m.vertices.size(); ++i) {
      // The height counts the round caps, so a capsule of height 2 reaches 1 from its centre; only
      // y has the object's offset of 5 to take off.
      reach = std::max(reach, std::abs(m.vertices[i][direction] - (direction == 1 ? 5.0f : 0.0f)));
    }
    EXPECT_NEAR(reach, 1, 1e-4f);
  }
}

TEST_F(PhysicsTest, MeshColliderIsAStaticFloor) {
  GameObject* ground = scene.CreateObject("Ground");
  auto* mesh = ground->AddComponent<MeshCollider>();
  mesh->SetTriangles({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  const Mesh m = TrianglesOf(*mesh);
  // The triples given above, each index raised by one for the dummy vertex.
  EXPECT_EQ(m.indices, (std::vector<int>{1, 3, 2, 1, 4, 3}));
  GameObject* ball = Ball({0, 2, 0});
  Frames(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace test
