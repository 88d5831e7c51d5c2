#include "app/autoplay_aim.h"

#include <cmath>

namespace app {

namespace {

constexpr float kMaxStep = 220;  // [Units: px] one correction of the finger at most

engine::Vec2 Flat(const engine::Vec3& v) {
  return {v.x, v.z};
}

float Cross(const engine::Vec2& a, const engine::Vec2& b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

void AimHoming::Begin(const engine::Vec3& forward, const engine::Vec3& right,
                      float metresPerPixel) {
  forward_ = forward;
  right_ = right;
  metresPerPixel_ = metresPerPixel;
  // A drag to the right swings the pocket right and the shot left; a drag down pulls further.
  dx_ = -Flat(right) * metresPerPixel;
  dy_ = -Flat(forward) * metresPerPixel;
  hasLast_ = false;
}

float AimHoming::Miss(const engine::Vec3& landed, const engine::Vec3& target) {
  return glm::length(Flat(target) - Flat(landed));
}

engine::Vec2 AimHoming::FirstGuess(const engine::Vec3& seat, const engine::Vec3& target) const {
  const engine::Vec2 want = Flat(target) - Flat(seat);
  const float det = Cross(dx_, dy_);
  if (std::fabs(det) < 1e-9f) return {0, 0};
  return {Cross(want, dy_) / det, Cross(dx_, want) / det};
}

engine::Vec2 AimHoming::Next(const engine::Vec2& offset, const engine::Vec3& landed,
                             const engine::Vec3& target) {
  const engine::Vec2 at = Flat(landed);
  if (hasLast_) {
    // What the last correction really did to the landing point, against what was expected.
    const engine::Vec2 ds = offset - lastOffset_;
    const float len2 = glm::dot(ds, ds);
    if (len2 > 1) {
      const engine::Vec2 surprise = (at - lastLanded_) - (dx_ * ds.x + dy_ * ds.y);
      dx_ += surprise * (ds.x / len2);
      dy_ += surprise * (ds.y / len2);
    }
  }
  lastOffset_ = offset;
  lastLanded_ = at;
  hasLast_ = true;
  float det = Cross(dx_, dy_);
  if (std::fabs(det) < 1e-9f || !std::isfinite(det)) {
    // The learned response went flat or wild: back to the first guess.
    Begin(forward_, right_, metresPerPixel_);
    hasLast_ = true;
    det = Cross(dx_, dy_);
  }
  const engine::Vec2 want = Flat(target) - at;
  engine::Vec2 step{Cross(want, dy_) / det, Cross(dx_, want) / det};
  const float len = glm::length(step);
  if (len > kMaxStep) step *= kMaxStep / len;
  return offset + step;
}

}  // namespace app
