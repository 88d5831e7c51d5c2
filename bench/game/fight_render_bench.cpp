// Drawn frames of a 20-against-20 fight at 540 × 960, offscreen (Mesa llvmpipe when there is
// no GPU; set LP_NUM_THREADS to fix its thread count). CPU time is the whole process's, since
// the software renderer draws on threads of its own.
//
// Both benchmarks run a fixed number of frames from the same seeded start, so every run ends in
// the same state and two builds can be compared run against run:
//  - Live: the fight goes on, one simulated and drawn frame per iteration (simulation included).
//  - Frozen: the fight stopped at one frame and drawn again and again, nothing simulated; with
//    shadow_redrawn:1 one caster is nudged by a millimetre between draws so that the shadow map
//    is drawn anew each time, as in a live fight.
//
// Environment, for measuring only:
//  STICKFLING_GPU_TIMERS=1       the GPU time of each pass of the last frame.
//  STICKFLING_PASSES_OFF=a,b     leaves these passes out (names as in the gpu_ms_ counters).
//  STICKFLING_FROZEN_SHOT=FILE   saves the frozen frame as a PNG, to compare two builds' looks.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "drawn_fighting_level.h"
#include "engine/render/gl/screenshot.h"
#include "engine/render/renderers.h"

namespace {

constexpr int kLiveFrames = 240;  // 4 s of fight after the 4.5 s build
constexpr int kFrozenDraws = 150;

engine::GlRenderer::Settings DrawingFromEnvironment() {
  engine::GlRenderer::Settings drawing;
  drawing.gpuTimers = std::getenv("STICKFLING_GPU_TIMERS") != nullptr;
  if (const char* off = std::getenv("STICKFLING_PASSES_OFF")) {
    std::stringstream names(off);
    std::string name;
    while (std::getline(names, name, ',')) {
      bool known = false;
      for (int p = 0; p < static_cast<int>(engine::GlRenderer::Pass::Count); ++p) {
        const auto pass = static_cast<engine::GlRenderer::Pass>(p);
        if (name == engine::GlRenderer::PassName(pass)) {
          drawing.passesOff |= 1u << p;
          known = true;
        }
      }
      if (!known) std::fprintf(stderr, "fight_render_bench: no pass named '%s'\n", name.c_str());
    }
  }
  return drawing;
}

void Report(benchmark::State& state, const engine::GlRenderer& renderer) {
  const engine::GlRenderer::Stats& s = renderer.stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["meshes"] = s.meshes;
  state.counters["culled"] = s.culled;
  state.counters["shadow_map"] = s.shadowMapSize;
  state.counters["shadow_texels"] = static_cast<double>(s.shadowTexels);
  state.counters["unshadowed_tris"] = static_cast<double>(s.unshadowedTriangles);
  state.counters["unfogged_tris"] = static_cast<double>(s.unfoggedTriangles);
  // Only with STICKFLING_GPU_TIMERS set: reading the timers stalls the frame.
  for (int p = 0; s.gpuTimed && p < static_cast<int>(engine::GlRenderer::Pass::Count); ++p) {
    const auto pass = static_cast<engine::GlRenderer::Pass>(p);
    state.counters[std::string("gpu_ms_") + engine::GlRenderer::PassName(pass)] = s.gpuMs[p];
  }
}

// The first shadow caster: nudged to and fro, it makes the shadow map go stale every draw.
engine::Transform* ACaster(engine::Scene& scene) {
  for (engine::MeshRenderer* r : scene.FindObjectsOfType<engine::MeshRenderer>()) {
    if (r->castShadows && r->mesh) return &r->transform();
  }
  return nullptr;
}

void BM_LiveFrameOfAFight(benchmark::State& state) {
  std::string error;
  auto window = bench::OpenOffscreenWindow(&error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    bench::FightingLevel level{bench::FightingLevel::Deferred{}};
    engine::GlRenderer* renderer =
        bench::BuildDrawn(level, static_cast<int>(state.range(0)), DrawingFromEnvironment());
    glFinish();
    for (auto _ : state) {
      level.loop.RunFrame(1.0 / 60.0, true);
      glFinish();  // count the rasterising, not just the queueing
    }
    Report(state, *renderer);
  }
}
BENCHMARK(BM_LiveFrameOfAFight)
    ->ArgName("per_side")
    ->Arg(20)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kLiveFrames);

void BM_FrozenFrameOfAFight(benchmark::State& state) {
  std::string error;
  auto window = bench::OpenOffscreenWindow(&error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    bench::FightingLevel level{bench::FightingLevel::Deferred{}};
    engine::GlRenderer* renderer =
        bench::BuildDrawn(level, bench::kPerSide, DrawingFromEnvironment());
    engine::Transform* nudged = state.range(0) ? ACaster(level.scene) : nullptr;
    const engine::Vec3 at = nudged ? nudged->localPosition() : engine::Vec3(0);
    renderer->Draw();
    glFinish();
    int draws = 0;
    for (auto _ : state) {
      if (nudged) nudged->SetLocalPosition(at + engine::Vec3((++draws & 1) ? 0.001f : 0.0f, 0, 0));
      renderer->Draw();
      glFinish();
    }
    Report(state, *renderer);
    if (const char* shot = std::getenv("STICKFLING_FROZEN_SHOT"); shot && state.range(0) == 0) {
      if (!engine::SavePng(shot, bench::kWidth, bench::kHeight,
                           engine::ReadPixels(bench::kWidth, bench::kHeight), &error)) {
        std::fprintf(stderr, "fight_render_bench: %s\n", error.c_str());
      }
    }
  }
}
BENCHMARK(BM_FrozenFrameOfAFight)
    ->ArgName("shadow_redrawn")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrozenDraws);

}  // namespace

BENCHMARK_MAIN();
