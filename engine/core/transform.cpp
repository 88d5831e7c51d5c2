/*
 * Keeps a local pose per object and derives world values from it on demand. Local setters store a
 * value and mark the whole subtree dirty; world getters first rebuild a dirty cache, which climbs
 * through the parents as far as needed. World setters convert into the parent's space and end in
 * the local setters, so the dirty marking stays in one path. The hierarchy itself is read from the
 * owning objects.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::MarkDirty() {
  // A clean node never sits below a dirty one, so an already dirty subtree can be skipped.
  if (dirty_) return;
  dirty_ = true;
  for (GameObject* child : owner_.children()) child->transform().MarkDirty();
}

namespace {

// translate * rotate * scale, built directly: the same numbers without three matrix products.
Mat4 LocalMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  const glm::mat3 r = glm::mat3_cast(rotation);
  // Scaling the columns of the rotation applies scale first, then rotation: with scale.x = 2 and
  // no rotation, local x = 3 lands at 6 before the position is added.
  return Mat4(Vec4(r[0] * scale.x, 0), Vec4(r[1] * scale.y, 0), Vec4(r[2] * scale.z, 0),
              Vec4(position, 1));
}

// Both are affine (bottom row 0 0 0 1), so the bottom row of the product needs no work.
Mat4 AffineProduct(const Mat4& a, const Mat4& b) {
  Mat4 out;
  // The w of b's first three columns is 0 and of its last is 1, so a's translation is added to
  // column 3 only.
  for (int c = 0; c < 4; ++c) out[c] = a[0] * b[c].x + a[1] * b[c].y + a[2] * b[c].z;
  out[3] += a[3];
  return out;
}

}  // namespace

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  const Mat4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
  if (const Transform* p = parent()) {
    // Reading the parent's matrix cleans the parent first, which keeps the rule MarkDirty relies
    // on when it stops early.
    world_ = AffineProduct(p->localToWorldMatrix(), local);
    // Normalizing keeps rounding from building up along a deep chain.
    worldRotation_ = glm::normalize(p->rotation() * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalPose(const Vec3& p, const Quat& q, const Vec3& s) {
  const Quat n = glm::normalize(q);
  // Compares with the normalized rotation, because that is the form stored.
  if (p == localPosition_ && n == localRotation_ && s == localScale_) return;
  localPosition_ = p;
  localRotation_ = n;
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::position() const {
  return Vec3(localToWorldMatrix()[3]);
}

Quat Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

const Mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
  // Every world matrix here is affine: the 3x3 inverse does the work of the 4x4 one.
  return glm::affineInverse(localToWorldMatrix());
}

void Transform::SetPosition(const Vec3& worldPosition) {
  if (const Transform* p = parent()) {
    SetLocalPosition(p->InverseTransformPoint(worldPosition));
  } else {
    SetLocalPosition(worldPosition);
  }
}

void Transform::SetRotation(const Quat& worldRotation) {
  if (const Transform* p = parent()) {
    // World rotation is parent times local, so the parent is undone on the left: 90 degrees wanted
    // about y under a parent at 30 stores 60.
    SetLocalRotation(glm::inverse(p->rotation()) * worldRotation);
  } else {
    SetLocalRotation(worldRotation);
  }
}

void Transform::SetPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation) {
  SetPosition(worldPosition);
  SetRotation(worldRotation);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent(); p; p = p->parent()) s *= p->localScale();
  return s;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

Vec3 Transform::TransformVector(const Vec3& local) const {
  return Vec3(localToWorldMatrix() * Vec4(local, 0.0f));
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 d = target - position();
  // Squared length: a target within a millionth of a unit gives no usable direction, so the
  // rotation stays.
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(LookRotation(d, worldUp));
}

void Transform::Rotate(const Vec3& localEulerDegrees) {
  // The turn multiplies on the right, so it is about the object's own axes; on the left it would
  // use the parent's.
  SetLocalRotation(localRotation_ * QuatFromEuler(localEulerDegrees));
}

}  // namespace engine
