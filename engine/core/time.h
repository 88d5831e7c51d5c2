#pragma once
#include <cstdint>

namespace engine {

// The frame's clock, owned by the Scene and advanced by the Loop. While FixedUpdate and
// fixed-step routines run, deltaTime reads the physics step length and time the physics time.
struct Time {
  // [Units: s] Scaled time of this frame (0 while the time scale is 0).
  float deltaTime = 0;
  // [Units: s] Real time of this frame, after the maximumDeltaTime cap.
  float unscaledDeltaTime = 0;
  // [Limit: >= 0] Speed of game time against real time.
  float timeScale = 1;
  // [Units: s] [Limit: >= 0] Length of one physics step. The game keeps it at 0.017 × timeScale;
  // at 0 no step runs.
  float fixedDeltaTime = 0.017f;
  // [Units: s] Longest real frame time taken into account, so a stall runs a handful of steps.
  float maximumDeltaTime = 0.1f;

  // [Units: s] Scaled time since start, real time since start, and physics time.
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;

  std::int64_t frameCount = 0;      // frames begun
  std::int64_t fixedStepCount = 0;  // physics steps begun
  bool inFixedStep = false;
};

}  // namespace engine
