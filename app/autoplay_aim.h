#pragma once
// The bot's hand-eye loop, kept free of the scene: where the finger should go next, given where
// it is and where the shot preview says the stickman would land. The finger's effect on the
// landing point is learned while aiming (a person does not know it either): it starts from a
// rough guess in the slingshot's frame and is refined from every look at the preview.
#include "engine/core/math.h"

namespace app {

class AimHoming {
 public:
  // `forward`, `right`: the slingshot's shooting direction and its right side on the floor
  // (unit, world). `metresPerPixel`: the first guess of how far the landing point moves per
  // pixel of drag. [Limit: > 0]
  void Begin(const engine::Vec3& forward, const engine::Vec3& right, float metresPerPixel);

  // The drag offset from the press point to try next. [Units: px, screen, y up]
  // `offset`: the drag the landing point `landed` belongs to; `target`: where it should land.
  // [Units: m, world; y is ignored]
  engine::Vec2 Next(const engine::Vec2& offset, const engine::Vec3& landed,
                    const engine::Vec3& target);

  // A first drag for a target, before any look at the preview. [Units: px]
  engine::Vec2 FirstGuess(const engine::Vec3& seat, const engine::Vec3& target) const;

  // Metres on the floor between a landing point and a target.
  static float Miss(const engine::Vec3& landed, const engine::Vec3& target);

 private:
  // d(landing xz) / d(offset), column per screen axis.
  engine::Vec2 dx_{0}, dy_{0};
  engine::Vec2 lastOffset_{0}, lastLanded_{0};
  bool hasLast_ = false;
  engine::Vec3 forward_{0, 0, 1}, right_{1, 0, 0};
  float metresPerPixel_ = 0.03f;
};

}  // namespace app
