#pragma once
// The drawing figures of a window run (--render-stats), summed per kind of frame and printed
// as a table when the run ends.
#include <array>
#include <string>

#include "engine/render/gl/gl_renderer.h"

namespace app {

enum class FrameKind { Loading, StartScreen, Play, Aim, EndScreen, Count };
const char* FrameKindName(FrameKind kind);

class RenderStatsTable {
 public:
  // One drawn frame: what the renderer reported and the process's CPU time for it. [Units: ms]
  void Add(FrameKind kind, const engine::GlRenderer::Stats& stats, double cpuMs);
  // A line per kind of frame seen: means per frame (and the worst CPU time).
  std::string Format() const;

 private:
  static constexpr int kPasses = static_cast<int>(engine::GlRenderer::Pass::Count);
  struct Sums {
    long long frames = 0;
    double drawCalls = 0, triangles = 0, shadowTexels = 0, cpuMs = 0, worstCpuMs = 0;
    long long shadowDrawn = 0;  // frames that drew the shadow map anew
    int shadowMapSize = 0;
    long long gpuFrames = 0;
    std::array<double, kPasses> gpuMs{};
  };
  std::array<Sums, static_cast<int>(FrameKind::Count)> kinds_{};
};

}  // namespace app
