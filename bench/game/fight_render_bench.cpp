// A drawn frame of a 20-against-20 fight at 540 × 960, offscreen (Mesa llvmpipe when there is
// no GPU; set LP_NUM_THREADS to fix its thread count). CPU time is the whole process's, since
// the software renderer draws on threads of its own. STICKFLING_GPU_TIMERS=1 adds the GPU time
// of each pass of the last frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "drawn_fighting_level.h"

namespace {

void BM_DrawnFrameOfAFight(benchmark::State& state) {
  std::string error;
  auto window = bench::OpenOffscreenWindow(&error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    bench::FightingLevel level{bench::FightingLevel::Deferred{}};
    engine::GlRenderer::Settings drawing;
    drawing.gpuTimers = std::getenv("STICKFLING_GPU_TIMERS") != nullptr;
    engine::GlRenderer* renderer =
        bench::BuildDrawn(level, static_cast<int>(state.range(0)), drawing);
    glFinish();
    for (auto _ : state) {
      level.loop.RunFrame(1.0 / 60.0, true);
      glFinish();  // count the rasterising, not just the queueing
    }
    const engine::GlRenderer::Stats& s = renderer->stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["meshes"] = s.meshes;
    state.counters["culled"] = s.culled;
    state.counters["shadow_map"] = s.shadowMapSize;
    // Only with STICKFLING_GPU_TIMERS set: reading the timers stalls the frame.
    for (int p = 0; s.gpuTimed && p < static_cast<int>(engine::GlRenderer::Pass::Count); ++p) {
      const auto pass = static_cast<engine::GlRenderer::Pass>(p);
      state.counters[std::string("gpu_ms_") + engine::GlRenderer::PassName(pass)] = s.gpuMs[p];
    }
  }
}
BENCHMARK(BM_DrawnFrameOfAFight)
    ->Arg(20)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
