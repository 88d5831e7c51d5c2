// A drawn frame of a 20-against-20 fight at 540 × 960, offscreen (Mesa llvmpipe when there is
// no GPU; set LP_NUM_THREADS to fix its thread count). CPU time is the whole process's, since
// the software renderer draws on threads of its own. STICKFLING_GPU_TIMERS=1 adds the GPU time
// of each pass of the last frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/drawn_poses.h"
#include "app/screen_input.h"
#include "engine/platform/window/window.h"
#include "engine/render/gl/gl_renderer.h"
#include "fighting_level.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

void BM_DrawnFrameOfAFight(benchmark::State& state) {
  engine::WindowSettings ws;
  ws.width = kWidth;
  ws.height = kHeight;
  ws.hidden = true;
  ws.offscreen = true;
  ws.swapInterval = 0;
  std::string error;
  auto window = engine::Window::Open(ws, &error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    bench::FightingLevel level{bench::FightingLevel::Deferred{}};
    engine::GlRenderer::Settings drawing;
    drawing.gpuTimers = std::getenv("STICKFLING_GPU_TIMERS") != nullptr;
    auto* renderer = level.scene.AddSystem<engine::GlRenderer>(level.scene, &level.loop, drawing);
    renderer->SetViewport(kWidth, kHeight);
    renderer->SetBodyPoses(app::PhysicsBodyPoses());
    app::AddScreenInput(level.scene);
    app::SetScreenSize(level.scene, engine::Vec2(kWidth, kHeight));
    level.draw = true;
    level.Build(static_cast<int>(state.range(0)));
    glFinish();
    for (auto _ : state) {
      level.loop.RunFrame(1.0 / 60.0, true);
      glFinish();  // count the rasterising, not just the queueing
    }
    const engine::GlRenderer::Stats& s = renderer->stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["meshes"] = s.meshes;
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
