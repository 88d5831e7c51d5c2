#pragma once
#include "engine/core/math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object, local to its parent. World values are derived
// from the parent chain and cached until something above changes. Rotations are quaternions;
// the Euler accessors use degrees (about z, then x, then y).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  // All three at once; nothing below is touched when the pose is what it was already.
  void SetLocalPose(const Vec3& p, const Quat& q, const Vec3& s);
  Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  void SetPosition(const Vec3& worldPosition);
  void SetRotation(const Quat& worldRotation);
  void SetPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation);
  Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  // World scale, ignoring any skew from rotated, unevenly scaled parents.
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * vec3::forward; }
  Vec3 right() const { return rotation() * vec3::right; }
  Vec3 up() const { return rotation() * vec3::up; }

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  // Directions are rotated only; vectors are rotated and scaled.
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const;
  Vec3 TransformVector(const Vec3& local) const;

  // Turns +z towards `target` (a world point) with +y as close to `worldUp` as possible.
  void LookAt(const Vec3& target, const Vec3& worldUp = vec3::up);
  void Translate(const Vec3& worldOffset) { SetPosition(position() + worldOffset); }
  // Rotates by Euler degrees about the object's own axes.
  void Rotate(const Vec3& localEulerDegrees);

 private:
  friend class GameObject;
  void MarkDirty();
  void UpdateWorld() const;

  GameObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};

  mutable bool dirty_ = true;
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
};

}  // namespace engine
