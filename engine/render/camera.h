#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClear { Skybox, SolidColor };

// A perspective view of the scene from its object's pose, looking along the object's +z.
// Screen points are in pixels with the origin at the bottom-left corner, y up.
class Camera : public Component {
 public:
  float fieldOfView = 60;      // [Units: degrees] vertical [Limit: 1..179]
  float nearClipPlane = 0.3f;  // [Units: m] [Limit: > 0]
  float farClipPlane = 1000;   // [Units: m] [Limit: > nearClipPlane]
  // Clear colour under a Skybox clear too: it shows wherever the sky material is missing.
  Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
  CameraClear clearFlags = CameraClear::Skybox;
  // Among active cameras, the highest depth is the one drawn (ties: the first created).
  float depth = 0;

  // [Units: px] The renderer sets it every drawn frame; tests and headless runs set it directly.
  Vec2 pixelSize{540, 960};
  float aspect() const { return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1; }

  // World to OpenGL's right-handed eye space (the only place the handedness flips).
  Mat4 ViewMatrix() const;
  // OpenGL clip space, depth -1..1.
  Mat4 ProjectionMatrix() const;

  // x, y in pixels; z is the distance in front of the camera along its forward axis (negative
  // behind it, where x and y are mirrored and of no use).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The ray from the camera through a pixel; `screen.z` is ignored.
  Ray ScreenPointToRay(const Vec2& screen) const;

  // The active camera with the highest depth, or nullptr.
  static Camera* Main(const Scene& scene);
};

}  // namespace engine
