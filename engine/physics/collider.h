#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

// One point of a contact, as seen by the receiver of the callback.
struct ContactPoint {
  Vec3 point{0};         // [Units: m] world
  Vec3 normal{0, 1, 0};  // world, unit, pointing from the other collider towards this one
  float separation = 0;  // [Units: m] negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a collision callback receives. The pointers are valid for the call only.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its body, or none for a static collider
  // [Units: m/s] Velocity of the other body minus this one's, taken before the step that
  // produced the contact.
  Vec3 relativeVelocity{0};
  std::vector<ContactPoint> contacts;

  GameObject& gameObject() const;
  Transform& transform() const;
};

// Base of the collider shapes. A collider belongs to the nearest enabled Rigidbody on its object
// or above it; without one it is static. Shapes scale with the object's world scale. Changes of
// the public fields, of the scale, the layer or the parent take effect at the next physics step.
class Collider : public Component {
 public:
  ~Collider() override;

  // [Units: m] Offset of the shape in the object's local space (scaled with the object).
  Vec3 center{0};
  // A trigger reports overlaps (OnTrigger*) and pushes nothing.
  bool isTrigger = false;

  // The body this collider moves with, or none (static). Resolved at the physics step.
  Rigidbody* attachedRigidbody() const { return body_; }

  // World-space triangles of the shape (a coarse mesh for round shapes), appended; indices count
  // from the vertices already in `vertices`. Used to bake navigation surfaces.
  virtual void AppendWorldTriangles(std::vector<Vec3>& vertices,
                                    std::vector<int>& indices) const = 0;

  // Registration order in the world; the order of query results. 0 while not registered.
  std::uint32_t id() const { return id_; }

 protected:
  Collider();
  void OnEnable() override;
  void OnDisable() override;

  // The Bullet shape for a world scale (absolute values), centred on the shape's own origin.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
  // Shape parameters packed for change detection.
  virtual Vec4 shapeParameters() const = 0;
  // Local-to-world matrix of the shape's centre (the object's matrix moved by `center`).
  Mat4 shapeMatrix() const;
  static void AppendMesh(const Mat4& m, const std::vector<Vec3>& localVertices,
                         const std::vector<int>& localIndices, std::vector<Vec3>& vertices,
                         std::vector<int>& indices);

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  PhysicsWorld* world_ = nullptr;
  std::uint32_t id_ = 0;
  Rigidbody* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object when static or a trigger
  void* tag_ = nullptr;                        // PhysicsTag of the own object
  int childIndex_ = -1;                        // place in the body's compound shape
  // Cached inputs of the last build, compared each step.
  Vec4 builtParameters_{-1};
  Vec3 builtScale_{0};
  Vec3 builtCenter_{0};
  bool builtTrigger_ = false;
  int builtLayer_ = -1;
  GameObject* builtParent_ = nullptr;
  Vec3 staticPosition_{0};  // last pose given to the own object of a static collider
  Quat staticRotation_{1, 0, 0, 0};
  Vec3 offsetPosition_{0};  // pose relative to the body, for a trigger on a body
  Quat offsetRotation_{1, 0, 0, 0};
  bool built_ = false;
  int pairCount_ = 0;  // live contact or trigger pairs
  bool needsResolve_ = true;
  bool warnedMeshOnBody_ = false;
};

// A box of `size` around `center`.
class BoxCollider : public Collider {
 public:
  // [Units: m] [Limit: > 0 per axis] Full edge lengths in the object's local space.
  Vec3 size{1, 1, 1};

  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  Vec4 shapeParameters() const override { return Vec4(size, 0); }
};

class SphereCollider : public Collider {
 public:
  // [Units: m] [Limit: > 0] Scaled by the largest axis of the object's scale.
  float radius = 0.5f;

  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  Vec4 shapeParameters() const override { return Vec4(radius, 0, 0, 0); }
};

// A capsule along a local axis: `height` is the full length including both caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // [Units: m] [Limit: > 0]
  float height = 2.0f;  // [Units: m] [Limit: >= 2 * radius; shorter acts as a sphere]
  int direction = 1;    // 0 = x, 1 = y, 2 = z

  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  Vec4 shapeParameters() const override {
    return Vec4(radius, height, static_cast<float>(direction), 0);
  }
};

// Static triangles in the object's local space. Only for colliders without a body (or with a
// kinematic one); on a dynamic body it is reported once and left out.
class MeshCollider : public Collider {
 public:
  // Replaces the triangles; takes effect at the next step. [Limit: indices.size() % 3 == 0]
  void SetTriangles(std::vector<Vec3> vertices, std::vector<int> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  Vec4 shapeParameters() const override {
    return Vec4(static_cast<float>(revision_), static_cast<float>(indices_.size()), 0, 0);
  }

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
  int revision_ = 0;
};

}  // namespace engine
