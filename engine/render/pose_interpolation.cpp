/*
 * Blends two poses by how far real time has run into the next physics step, and expresses the
 * result as a matrix relative to the current pose.
 */
#include "engine/render/pose_interpolation.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

float InterpolationAlpha(double physicsBacklog, float fixedDeltaTime) {
  // The negated test also catches a NaN step.
  if (!(fixedDeltaTime > 0)) return 1;
  return Clamp01(static_cast<float>(physicsBacklog / fixedDeltaTime));
}

Pose InterpolatePose(const Pose& previous, const Pose& current, float alpha) {
  float t = Clamp01(alpha);
  Quat to = current.rotation;
  if (glm::dot(previous.rotation, to) < 0) to = -to;
  return {glm::mix(previous.position, current.position, t),
          glm::normalize(glm::slerp(previous.rotation, to, t))};
}

Mat4 DrawnPoseCorrection(const Pose& previous, const Pose& current, float alpha) {
  Pose p = InterpolatePose(previous, current, alpha);
  Mat4 drawn = glm::translate(Mat4(1.0f), p.position) * glm::mat4_cast(p.rotation);
  Mat4 real = glm::translate(Mat4(1.0f), current.position) * glm::mat4_cast(current.rotation);
  // The inverse acts first, so a point drawn at current.position lands on p.position.
  return drawn * glm::inverse(real);
}

}  // namespace engine
