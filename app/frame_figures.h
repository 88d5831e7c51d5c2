#pragma once
// Per-frame cost figures of a run: wall clock beside CPU time. Wall clock swings with whatever
// else the machine runs; the CPU time a thread spent stays put, so two builds compare on it.

namespace app {

// Which CPU clock a run is measured on. The main thread alone for the simulation; the whole
// process for drawn frames, where the software renderer works on threads of its own.
enum class CpuClock { Thread, Process };

// [Units: s] The clock's CPU time so far.
double CpuSeconds(CpuClock clock);
// [Units: s] A monotonic wall clock.
double WallSeconds();

// Sums and worst cases of the frames measured between Begin() and End().
class FrameFigures {
 public:
  explicit FrameFigures(CpuClock clock = CpuClock::Thread) : clock_(clock) {}

  void Begin();
  void End();

  long long frames() const { return frames_; }
  double wallSeconds() const { return wall_; }  // [Units: s] summed over the measured frames
  double cpuSeconds() const { return cpu_; }    // [Units: s]
  double meanWallMs() const;
  double meanCpuMs() const;
  double worstWallMs() const { return worstWall_ * 1000; }
  double worstCpuMs() const { return worstCpu_ * 1000; }

 private:
  CpuClock clock_;
  double beganWall_ = 0, beganCpu_ = 0;
  long long frames_ = 0;
  double wall_ = 0, cpu_ = 0, worstWall_ = 0, worstCpu_ = 0;
};

}  // namespace app
