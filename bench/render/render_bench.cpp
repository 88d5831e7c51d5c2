// Frame time of the render demo at 540 × 960, offscreen (Mesa llvmpipe when there is no GPU).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>

#include "app/render_demo.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/render/gl/gl_renderer.h"
#include "offscreen_window.h"

namespace {

void DemoFrame(benchmark::State& state, bool draw) {
  std::string error;
  auto window = bench::OpenOffscreenWindow(&error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    engine::Scene scene(1);
    engine::Loop loop(scene);
    auto* renderer = scene.AddSystem<engine::GlRenderer>(scene, &loop);
    renderer->SetViewport(540, 960);
    app::BuildRenderDemo(scene);
    loop.RunFrame(1.0 / 60, draw);  // first frame uploads meshes and glyphs
    glFinish();
    for (auto _ : state) {
      loop.RunFrame(1.0 / 60, draw);
      glFinish();  // count the rasterising, not just the queueing
    }
    state.counters["draw_calls"] = renderer->stats().drawCalls;
  }
}

void BM_DemoFrameDrawn(benchmark::State& state) {
  DemoFrame(state, true);
}
void BM_DemoFrameNotDrawn(benchmark::State& state) {
  DemoFrame(state, false);
}

BENCHMARK(BM_DemoFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_DemoFrameNotDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
