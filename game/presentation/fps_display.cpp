/*
 * Averages per-frame rates over an interval, then updates the running average, the median estimate
 * and the text, and starts the next interval.
 */
#include "game/presentation/fps_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"

namespace game {

void FPSDisplay::Start() {
  if (!uguiText) uguiText = GetComponent<engine::Text>();
  timeleft_ = updateInterval;
}

void FPSDisplay::ResetMedianAndAverage() {
  median_ = 0;
  average_ = 0;
}

void FPSDisplay::Update() {
  // Scaled time; dividing the time scale by it gives the real rate: 0.5 / 0.01 s is 50 FPS.
  const float dt = time().deltaTime;
  timeleft_ -= dt;
  // A paused frame (time scale 0) says nothing about the rate.
  if (dt > 0) accum_ += time().timeScale / dt;
  ++frames_;
  if (timeleft_ > 0) return;
  currentFPS_ = accum_ / static_cast<float>(frames_);
  // Closes a tenth of the gap: from 40 towards 60 gives 42.
  average_ += (std::abs(currentFPS_) - average_) * 0.1f;
  const float sign = currentFPS_ - median_ >= 0 ? 1.0f : -1.0f;
  // Capped at the remaining gap, so the median cannot overshoot the current rate.
  median_ += sign * std::min(average_ * medianLearnrate, std::abs(currentFPS_ - median_));
  const float shown = showMedian ? median_ : currentFPS_;
  if (engine::Text* text = uguiText.get()) {
    char line[64];
    std::snprintf(line, sizeof line, "%.2f FPS (%.1f ms)", shown,
                  shown != 0 ? 1000.0f / shown : 0.0f);
    text->text = line;
  }
  accum_ = 0;
  frames_ = 0;
  timeleft_ = updateInterval;
}

}  // namespace game
