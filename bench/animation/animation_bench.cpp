// The animation step of a busy level: 40 stickmen, each in its own fight, run or idle clip.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/animation/animation_library.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/scene.h"

namespace {

// Loading the library and building the bodies stay outside the timed loop, so only the animation
// step is measured.
void BM_Animate40Stickmen(benchmark::State& state) {
  engine::AnimationLibrary library(STICKFLING_ANIMATION_DIR);
  auto controller = library.Controller("Stickman");
  const engine::SkeletonLayout* layout = library.Skeleton("Stickman");
  if (!controller || !layout) {
    state.SkipWithError("stickman animation data is missing");
    return;
  }
  engine::Scene scene(3);
  for (int i = 0; i < 40; ++i) {
    auto* body = scene.CreateObject("Stickman " + std::to_string(i));
    // Eight columns 2 apart and five rows 1 apart.
    body->transform().SetPosition({static_cast<float>(i % 8) * 2, 0, static_cast<float>(i / 8)});
    engine::BuildSkeleton(scene, *layout, body);
    auto* animator = body->AddComponent<engine::Animator>();
    animator->SetController(controller);
    animator->applyRootMotion = i % 2 == 0;
    // Four groups of ten: run, fight, push, and one that gets no trigger. The fight group uses the
    // indices 1, 5, 9 and 13. Root motion is on for even numbers, which are exactly the run and
    // push groups.
    if (i % 4 == 0) {
      animator->SetTrigger("Run");
    } else if (i % 4 == 1) {
      animator->SetInteger("FightAnimIndex", i % 16);
      animator->SetTrigger("PlayFightAnim");
    } else if (i % 4 == 2) {
      animator->SetTrigger("PushFood");
    }
  }
  auto& system = engine::AnimationSystem::Get(scene);
  const float dt = 1.0f / 60;
  // Done once beforehand so that this one-time cost stays out of the timing.
  system.Animate(dt);  // binds the bones
  for (auto _ : state) {
    system.Animate(dt);
    benchmark::ClobberMemory();
  }
  // Counts stickmen, so the reported rate is per body, not per step.
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_Animate40Stickmen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
