/*
 * Collects per-frame drawing figures as running sums, one slot per FrameKind, and turns them into
 * averages only when the text is made. Add picks the slot by the enum's value, so FrameKind::Count
 * is not a valid argument. Format reads the sums without changing them and can be called at any
 * time.
 */
#include "app/render_stats.h"

#include <algorithm>
#include <cstdio>

namespace app {

const char* FrameKindName(FrameKind kind) {
  // Without a default label, a compiler that checks enum switches can point out a kind that has no
  // name yet.
  switch (kind) {
    case FrameKind::Loading:
      return "loading";
    case FrameKind::StartScreen:
      return "start screen";
    case FrameKind::Play:
      return "play";
    case FrameKind::Aim:
      return "aim";
    case FrameKind::EndScreen:
      return "end screen";
    case FrameKind::Count:
      break;
  }
  return "?";
}

void RenderStatsTable::Add(FrameKind kind, const engine::GlRenderer::Stats& stats, double cpuMs) {
  Sums& s = kinds_[static_cast<std::size_t>(kind)];
  ++s.frames;
  s.drawCalls += stats.drawCalls;
  s.triangles += static_cast<double>(stats.triangles);
  s.shadowTexels += static_cast<double>(stats.shadowTexels);
  // Counted apart from the mean: 4 drawing frames of 1,000,000 texels among 10 give a mean of
  // 400,000, which alone would hide that 6 frames drew none.
  if (stats.shadowTexels > 0) ++s.shadowDrawn;
  s.shadowMapSize = std::max(s.shadowMapSize, stats.shadowMapSize);
  s.cpuMs += cpuMs;
  s.worstCpuMs = std::max(s.worstCpuMs, cpuMs);
  if (stats.gpuTimed) {
    ++s.gpuFrames;
    for (int p = 0; p < kPasses; ++p) s.gpuMs[static_cast<std::size_t>(p)] += stats.gpuMs[p];
  }
}

std::string RenderStatsTable::Format() const {
  std::string out;
  char line[512];
  for (int k = 0; k < static_cast<int>(FrameKind::Count); ++k) {
    const Sums& s = kinds_[static_cast<std::size_t>(k)];
    // Also keeps the divisions by n below from dividing by zero.
    if (s.frames == 0) continue;
    const auto n = static_cast<double>(s.frames);
    std::snprintf(line, sizeof line,
                  "render %s: %lld frames; per frame %.0f draw calls, %.0f triangles, %.0f shadow "
                  "texels (map %d px, drawn in %lld frames); CPU mean %.2f ms, worst %.2f ms",
                  FrameKindName(static_cast<FrameKind>(k)), s.frames, s.drawCalls / n,
                  s.triangles / n, s.shadowTexels / n, s.shadowMapSize, s.shadowDrawn, s.cpuMs / n,
                  s.worstCpuMs);
    out += line;
    if (s.gpuFrames > 0) {
      out += "; GPU ms";
      for (int p = 0; p < kPasses; ++p) {
        // Divides by the timed frames only: with 90 of 100 frames timed, dividing by 100 would
        // make the passes look cheaper.
        std::snprintf(line, sizeof line, " %s %.2f",
                      engine::GlRenderer::PassName(static_cast<engine::GlRenderer::Pass>(p)),
                      s.gpuMs[static_cast<std::size_t>(p)] / static_cast<double>(s.gpuFrames));
        out += line;
      }
    }
    out += "\n";
  }
  return out;
}

}  // namespace app
