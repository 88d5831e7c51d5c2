/*
 * Converts between world space and screen pixels using the camera's pose and lens fields, and
 * picks the camera to draw.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"

namespace engine {

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // The game's frame is left-handed; GL's eye space looks down -z.
  Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
  // The inverse brings a point into the camera's own frame, then z is negated: a point 5 m ahead
  // goes from z = 5 to z = -5.
  return flip * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1);
  const Transform& t = transform();
  float along = glm::dot(world - t.position(), t.forward());
  // A point in the camera's own plane has w = 0 and no screen position, so the division is
  // skipped.
  if (clip.w == 0) return {0, 0, along};
  Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
  Vec2 px = (ndc * 0.5f + 0.5f) * pixelSize;
  return {px.x, px.y, along};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  Vec2 ndc = (pixelSize.x > 0 && pixelSize.y > 0) ? screen / pixelSize * 2.0f - 1.0f : Vec2(0);
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Built in the object's frame, where forward is +z, so no flip is needed. With 540x960 pixels
  // and 60 degrees, pixel (540, 480) gives about (0.325, 0, 1).
  Vec3 local(ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1);
  const Transform& t = transform();
  return {t.position(), glm::normalize(t.rotation() * local)};
}

Camera* Camera::Main(const Scene& scene) {
  Camera* best = nullptr;
  for (Camera* c : scene.FindObjectsOfType<Camera>()) {
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

}  // namespace engine
