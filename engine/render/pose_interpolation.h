#pragma once
// Drawn poses between physics steps. Game logic reads the real pose; only drawing blends from
// the pose before the last step towards the current one by how far real time has run into the
// next step.
#include "engine/core/math.h"

namespace engine {

struct Pose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

// [Limit: 0..1] backlog / step; 1 (the current pose) when no step is running.
float InterpolationAlpha(double physicsBacklog, float fixedDeltaTime);
// alpha 0: previous, 1: current (clamped). Rotations take the shorter way round.
Pose InterpolatePose(const Pose& previous, const Pose& current, float alpha);
// The matrix that moves something drawn at `current` to the interpolated pose; applied to a
// body's object and to everything under it that moves with it.
Mat4 DrawnPoseCorrection(const Pose& previous, const Pose& current, float alpha);

}  // namespace engine
