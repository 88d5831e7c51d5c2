/*
 * Turns the collider fields into geometry in two separate ways. AppendWorldTriangles builds a mesh
 * of the shape, moves it to world space and appends it to the caller's lists through AppendMesh.
 * CreateShape builds a Bullet shape with the given scale already in its sizes, but with neither
 * `center` nor the object's pose, so whoever places the shape has to add those. Both ways take a
 * capsule's size from ScaledCapsule, which keeps the two in step. Enabling a collider registers it
 * with the scene's physics world, and disabling takes it out of that same world.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

float MaxAbs(const Vec3& v) {
  return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Unit box corners and its 12 triangles, outward winding.
const std::vector<Vec3>& BoxVertices() {
  static const std::vector<Vec3> v = {
      {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
      {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
  return v;
}
const std::vector<int>& BoxIndices() {
  static const std::vector<int> i = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                     3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
  return i;
}

// A latitude/longitude sphere of radius 1 whose upper and lower halves are pushed apart by
// `halfSegment` along y: a sphere at 0, a capsule otherwise. Coarse on purpose.
void RoundMesh(float radius, float halfSegment, std::vector<Vec3>& v, std::vector<int>& idx) {
  // Expects `v` and `idx` empty, since the indices count from 0. Vertices run from the top pole
  // through the rings downwards to the bottom pole. A sphere has 5 rings of 8, so 42 vertices; a
  // capsule repeats the middle ring and has 50.
  constexpr int kRings = 6;  // even, so the seam between the halves lies on a ring
  constexpr int kSides = 8;
  const float pi = 3.14159265f;
  v.push_back({0, radius + halfSegment, 0});
  for (int r = 1; r < kRings; ++r) {
    const float phi = pi * static_cast<float>(r) / kRings;
    const float y = std::cos(phi) * radius + (r <= kRings / 2 ? halfSegment : -halfSegment);
    for (int s = 0; s < kSides; ++s) {
      const float theta = 2 * pi * static_cast<float>(s) / kSides;
      v.push_back(
          {std::sin(phi) * std::cos(theta) * radius, y, std::sin(phi) * std::sin(theta) * radius});
    }
    if (r == kRings / 2 && halfSegment > 0) {  // the cylinder's other rim
      for (int s = 0; s < kSides; ++s) {
        // Each push makes `v` one longer, so this index steps in order through the 8 vertices of
        // the ring just added.
        Vec3 p = v[v.size() - kSides];
        p.y -= 2 * halfSegment;
        v.push_back(p);
      }
    }
  }
  v.push_back({0, -radius - halfSegment, 0});
  // Counted from the vertices made, as only a capsule has the extra ring: (42 - 2) / 8 = 5 or (50
  // - 2) / 8 = 6.
  const int ringCount = static_cast<int>(v.size() - 2) / kSides;
  const int bottom = static_cast<int>(v.size()) - 1;
  // Rings start at 1, after the top pole. The remainder closes a ring: at(2, 8) is 1 + 16 + 0 =
  // 17, the same as at(2, 0).
  auto at = [](int ring, int side) { return 1 + ring * kSides + (side % kSides); };
  for (int s = 0; s < kSides; ++s) {
    idx.insert(idx.end(), {0, at(0, s + 1), at(0, s)});
    // The bottom fan takes its sides in the opposite order to the top one, or its faces would look
    // inward.
    idx.insert(idx.end(), {bottom, at(ringCount - 1, s), at(ringCount - 1, s + 1)});
  }
  for (int r = 0; r + 1 < ringCount; ++r) {
    for (int s = 0; s < kSides; ++s) {
      idx.insert(idx.end(), {at(r, s), at(r, s + 1), at(r + 1, s + 1)});
      idx.insert(idx.end(), {at(r, s), at(r + 1, s + 1), at(r + 1, s)});
    }
  }
}

// Rotation that takes the capsule's local y onto its direction axis.
Quat CapsuleAxisRotation(int direction) {
  // A capsule is the same from both ends, so the sign of the turn doesn't matter, only the axis it
  // ends on.
  if (direction == 0) return AngleAxis(-90, vec3::forward);
  if (direction == 2) return AngleAxis(90, vec3::right);
  return IdentityQuat();
}

// Bullet's mesh shape points into its vertex arrays; this keeps them together.
class OwnedMeshShape : public btBvhTriangleMeshShape {
 public:
  // The base constructor runs before the members are set and builds its tree from the triangles,
  // so `array` must already point at live buffers.
  OwnedMeshShape(std::unique_ptr<btTriangleIndexVertexArray> array, std::vector<btScalar> verts,
                 std::vector<int> indices)
      : btBvhTriangleMeshShape(array.get(), true),
        array_(std::move(array)),
        verts_(std::move(verts)),
        indices_(std::move(indices)) {}

 private:
  std::unique_ptr<btTriangleIndexVertexArray> array_;
  std::vector<btScalar> verts_;
  std::vector<int> indices_;
};

}  // namespace

GameObject& Collision::gameObject() const {
  assert(collider && "Collision without a collider: only the physics world fills these in");
  return collider->gameObject();
}
Transform& Collision::transform() const {
  return gameObject().transform();
}

Collider::Collider() = default;
// Defined here, where Bullet's types are complete: the unique_ptr members can't delete types that
// the header only declares.
Collider::~Collider() = default;

void Collider::OnEnable() {
  world_ = &PhysicsWorld::Get(scene());
  world_->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

Mat4 Collider::shapeMatrix() const {
  // The offset is applied before the object's matrix, so it turns and scales with the object:
  // under a scale of 2, a center of (1, 0, 0) lies 2 m from the object's origin.
  return glm::translate(transform().localToWorldMatrix(), center);
}

void Collider::AppendMesh(const Mat4& m, const std::vector<Vec3>& localVertices,
                          const std::vector<int>& localIndices, std::vector<Vec3>& vertices,
                          std::vector<int>& indices) {
  // Must be read before the first push. With 10 vertices already in the list, local index 3
  // becomes 13.
  const int base = static_cast<int>(vertices.size());
  for (const Vec3& v : localVertices) vertices.push_back(Vec3(m * Vec4(v, 1)));
  for (int i : localIndices) indices.push_back(base + i);
}

// --- Box ---

void BoxCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                       std::vector<int>& indices) const {
  // `size` is the innermost factor, so it stretches the unit box about its own middle and leaves
  // `center` alone.
  AppendMesh(glm::scale(shapeMatrix(), size), BoxVertices(), BoxIndices(), vertices, indices);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
  // Bullet takes half extents: a size of 2 under a scale of 3 gives 3. The lower bound keeps a
  // flat box from having no thickness.
  const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(kMinExtent));
  auto shape = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the margin inside the box; a thin box must not be all margin.
  shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
  return shape;
}

// --- Sphere ---

void SphereCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                          std::vector<int>& indices) const {
  std::vector<Vec3> v;
  std::vector<int> idx;
  RoundMesh(radius, 0, v, idx);
  // A sphere stays round under uneven scale, like its physics shape.
  const float s = MaxAbs(transform().lossyScale());
  // The object's full matrix would squash the sphere, so only its rotation is used here, with one
  // scale for all axes. Under a scale of (1, 2, 3), s is 3 and a radius of 0.5 becomes 1.5.
  const Mat4 m = glm::translate(Mat4(1.0f), transform().TransformPoint(center)) *
                 glm::mat4_cast(transform().rotation()) * glm::scale(Mat4(1.0f), Vec3(s));
  AppendMesh(m, v, idx, vertices, indices);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
  return std::make_unique<btSphereShape>(std::max(kMinExtent, std::abs(radius) * MaxAbs(scale)));
}

// --- Capsule ---

namespace {
struct CapsuleSize {
  float radius;
  float halfSegment;  // half the length of the straight part
};
// The radius follows the larger scale across the axis, the length the scale along it. Radius 0.5,
// height 2, direction 1 and scale (1, 3, 2) give r = 1 and half = 3 - 1 = 2, so 6 from end to end.
// When the height is less than the diameter, half stops at 0 and a sphere is left.
CapsuleSize ScaledCapsule(float radius, float height, int direction, const Vec3& scale) {
  const Vec3 s = glm::abs(scale);
  const int d = std::clamp(direction, 0, 2);
  const float along = s[d];
  const float across = std::max(s[(d + 1) % 3], s[(d + 2) % 3]);
  const float r = std::max(kMinExtent, std::abs(radius) * across);
  const float half = std::max(0.0f, std::abs(height) * along * 0.5f - r);
  return {r, half};
}
}  // namespace

void CapsuleCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                           std::vector<int>& indices) const {
  const CapsuleSize c = ScaledCapsule(radius, height, direction, transform().lossyScale());
  std::vector<Vec3> v;
  std::vector<int> idx;
  RoundMesh(c.radius, c.halfSegment, v, idx);
  // The mesh is already built at its scaled size, so this matrix leaves scale out; the object's
  // own matrix would apply it twice and distort the caps.
  const Mat4 m = glm::translate(Mat4(1.0f), transform().TransformPoint(center)) *
                 glm::mat4_cast(transform().rotation() * CapsuleAxisRotation(direction));
  AppendMesh(m, v, idx, vertices, indices);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
  const CapsuleSize c = ScaledCapsule(radius, height, direction, scale);
  // Bullet's capsule height is the straight part without the caps: radius 0.5 and height 2 at
  // scale 1 give 1.
  const btScalar h = 2 * c.halfSegment;
  switch (direction) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(c.radius, h);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(c.radius, h);
    default:
      return std::make_unique<btCapsuleShape>(c.radius, h);
  }
}

// --- Mesh ---

void MeshCollider::SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices) {
  assert(indices.size() % 3 == 0 && "MeshCollider::SetTriangles: give three indices a triangle");
  for (int i : indices) {
    assert(i >= 0 && static_cast<std::size_t>(i) < vertices.size() &&
           "MeshCollider::SetTriangles: an index points past the vertices");
    (void)i;
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // The revision is part of shapeParameters, so new triangles show up as a change even when their
  // number stays the same.
  ++revision_;
}

void MeshCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                        std::vector<int>& indices) const {
  AppendMesh(shapeMatrix(), vertices_, indices_, vertices, indices);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale) const {
  // Without one whole triangle there is no shape, so callers must expect null.
  if (indices_.size() < 3) return nullptr;
  std::vector<btScalar> verts;
  verts.reserve(vertices_.size() * 3);
  for (const Vec3& v : vertices_) {
    verts.insert(verts.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
  }
  // The shape gets its own copy, so a later SetTriangles can't pull the buffers from under Bullet.
  std::vector<int> idx = indices_;
  auto array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(idx.size() / 3), idx.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices_.size()), verts.data(), static_cast<int>(3 * sizeof(btScalar)));
  // Moving the vectors keeps their buffers, so the array's pointers stay good.
  return std::make_unique<OwnedMeshShape>(std::move(array), std::move(verts), std::move(idx));
}

}  // namespace engine
