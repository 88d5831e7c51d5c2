#pragma once
// Small maths in the game's conventions: x right, y up, z forward; Euler angles in degrees,
// applied about z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace vec3 {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
}  // namespace vec3

inline Quat IdentityQuat() {
  return Quat(1, 0, 0, 0);
}

// Rotation from Euler angles in degrees: about z, then x, then y.
Quat QuatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation (inverse of QuatFromEuler).
Vec3 EulerFromQuat(const Quat& q);
// Rotation that points +z along `forward` with +y as close to `up` as possible.
// A zero `forward` gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = vec3::up);
// Rotation by `degrees` about `axis` (the axis need not be normalised).
Quat AngleAxis(float degrees, const Vec3& axis);
// Smallest angle between two rotations, in degrees.
float AngleBetween(const Quat& a, const Quat& b);
// Rotates `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

inline float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * Clamp01(t);
}
// Fraction of `v` between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);

}  // namespace engine
