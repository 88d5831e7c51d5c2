#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod can hand back exactly 360 after the shift for tiny negatives.
  return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
  float len = glm::length(axis);
  if (len <= 0) return IdentityQuat();
  return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat QuatFromEuler(const Vec3& degrees) {
  // Applied about z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(degrees.y, vec3::up) * AngleAxis(degrees.x, vec3::right) *
         AngleAxis(degrees.z, vec3::forward);
}

Vec3 EulerFromQuat(const Quat& q) {
  // For R = Ry * Rx * Rz: R[row1][col2] = -sin x, (R10, R11) = cos x (sin z, cos z),
  // (R02, R22) = cos x (sin y, cos y). glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: z folds into y.
    z = 0;
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  float len = glm::length(forward);
  if (len <= 1e-9f) return IdentityQuat();
  Vec3 z = forward / len;
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) <= 1e-6f) {
    // `up` is parallel to `forward`: keep +x as the right axis when looking straight up or down.
    x = glm::cross(z.y > 0 ? -vec3::forward : vec3::forward, z);
    if (glm::length(x) <= 1e-6f) x = glm::cross(vec3::up, z);
  }
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float AngleBetween(const Quat& a, const Quat& b) {
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = AngleBetween(from, to);
  if (angle <= 1e-4f) return to;
  float t = std::min(1.0f, maxDegrees / angle);
  return glm::slerp(from, to, t);
}

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0;
  return Clamp01((v - a) / (b - a));
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  Vec3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDistance || len == 0) return target;
  return current + d / len * maxDistance;
}

}  // namespace engine
