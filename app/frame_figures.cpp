/*
 * Reads a wall clock and a CPU clock in Begin and again in End, which adds the differences to sums
 * and maxima, so each End needs its own Begin first.
 */
#include "app/frame_figures.h"

#include <algorithm>
#include <ctime>

namespace app {

namespace {
double Seconds(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

double CpuSeconds(CpuClock clock) {
  return Seconds(clock == CpuClock::Thread ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID);
}

double WallSeconds() {
  return Seconds(CLOCK_MONOTONIC);
}

void FrameFigures::Begin() {
  beganWall_ = WallSeconds();
  beganCpu_ = CpuSeconds(clock_);
}

void FrameFigures::End() {
  const double wall = WallSeconds() - beganWall_;
  const double cpu = CpuSeconds(clock_) - beganCpu_;
  ++frames_;
  wall_ += wall;
  cpu_ += cpu;
  worstWall_ = std::max(worstWall_, wall);
  worstCpu_ = std::max(worstCpu_, cpu);
}

// Zero before the first measured frame, which avoids dividing by zero; 0.5 s over 100 frames gives
// 5 ms.
double FrameFigures::meanWallMs() const {
  return frames_ > 0 ? wall_ * 1000 / static_cast<double>(frames_) : 0.0;
}

double FrameFigures::meanCpuMs() const {
  return frames_ > 0 ? cpu_ * 1000 / static_cast<double>(frames_) : 0.0;
}

}  // namespace app
