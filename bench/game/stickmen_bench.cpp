// One frame of a shipped level with stickmen fighting over the food: decisions, navigation
// agents, animation and physics, as the game runs them. 20 a side as a level has them, and the
// curve from 10 to 160 a side.
#include <benchmark/benchmark.h>

#include "engine/physics/rigidbody.h"
#include "fighting_level.h"
#include "game/slingshot/shootable_object.h"

namespace {

using bench::FightingLevel;

// Where the crowd is at the end of the measured frames: the cost depends on it. A lying body
// whose bones are asleep costs next to nothing, so the share of its bones asleep is counted too.
void CountStates(const FightingLevel& level, benchmark::State& state) {
  int fighting = 0, down = 0, lyingBones = 0, lyingAsleep = 0;
  if (game::LevelData* l = level.hub->LevelData()) {
    for (auto* team : {&l->Friends, &l->Opponents}) {
      for (const auto& h : *team) {
        if (!h) continue;
        fighting += h->State == game::HumanoidState::OnFight ||
                    h->State == game::HumanoidState::RunningForFight;
        down += h->State == game::HumanoidState::Fall || h->State == game::HumanoidState::Lying ||
                h->State == game::HumanoidState::GettingUp;
        const game::ShootableObject* s = h->shootableComponent.get();
        if (!s || (h->State != game::HumanoidState::Fall && h->State != game::HumanoidState::Lying))
          continue;
        for (const auto& ref : s->rigidbodies()) {
          const engine::Rigidbody* b = ref.get();
          if (!b || b->isKinematic()) continue;
          ++lyingBones;
          lyingAsleep += b->IsSleeping();
        }
      }
    }
  }
  state.counters["fighting"] = fighting;
  state.counters["down"] = down;
  state.counters["lyingBones"] = lyingBones;
  state.counters["lyingAsleep"] = lyingAsleep;
}

void BM_FrameWithFortyStickmenFighting(benchmark::State& state) {
  FightingLevel level;
  for (auto _ : state) level.loop.RunFrame(1.0 / 60.0);
  CountStates(level, state);
}
BENCHMARK(BM_FrameWithFortyStickmenFighting)->Unit(benchmark::kMicrosecond);

// How a frame's cost grows with the crowd: the argument is stickmen per side.
void BM_FrameByStickmenPerSide(benchmark::State& state) {
  FightingLevel level(static_cast<int>(state.range(0)));
  for (auto _ : state) level.loop.RunFrame(1.0 / 60.0);
  state.counters["stickmen"] = static_cast<double>(2 * state.range(0));
  CountStates(level, state);
}
BENCHMARK(BM_FrameByStickmenPerSide)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Arg(160)
    ->Unit(benchmark::kMillisecond);

}  // namespace
