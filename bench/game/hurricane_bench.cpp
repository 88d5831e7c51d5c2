// One frame of a shipped level with a hurricane lifting 10 opponents among the 40 stickmen
// fighting over the food: its spin, catch query and lift on top of a fighting frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/navigation/nav_mesh_agent.h"
#include "fighting_level.h"

namespace {

using bench::FightingLevel;

constexpr int kLifted = 10;
constexpr int kRestartEvery = 100;  // frames; the hurricane lasts 120

game::Humanoid* FirstOf(const std::vector<engine::Ref<game::Humanoid>>& team) {
  for (const auto& h : team)
    if (h) return h.get();
  return nullptr;
}

void BM_FrameWithAHurricaneLiftingTenOpponents(benchmark::State& state) {
  FightingLevel level;
  game::LevelData* l = level.hub->LevelData();
  game::Humanoid* hurricane = l ? FirstOf(l->Friends) : nullptr;
  if (!hurricane) {
    state.SkipWithError("no friend on the arena");
    return;
  }
  // Ten opponents round the hurricane, within its reach; held however high they rise.
  const engine::Vec3 at = hurricane->RootSkeletonPosition();
  int placed = 0;
  for (const auto& ref : l->Opponents) {
    game::Humanoid* o = ref.get();
    if (!o || placed == kLifted) continue;
    const float a = 6.2832f * static_cast<float>(placed) / kLifted;
    o->transform().SetPosition({at.x + 1.5f * std::cos(a), 0, at.z + 1.5f * std::sin(a)});
    ++placed;
  }
  hurricane->hurricaneReleaseHeight = 1e6f;
  hurricane->HurricanePU();
  // It spins where it stands, so that the fight nearby feeds it no more than its ten.
  auto stand = [hurricane] {
    if (engine::NavMeshAgent* a = hurricane->ai.get()) a->speed = 0;
  };
  stand();
  level.Frames(1);
  int frame = 0;
  for (auto _ : state) {
    if (++frame % kRestartEvery == 0) {
      state.PauseTiming();
      hurricane->HurricanePU();  // another 2 s, the same ten held
      stand();
      state.ResumeTiming();
    }
    level.loop.RunFrame(1.0 / 60.0);
  }
  state.counters["lifted"] = static_cast<double>(hurricane->hurricaneConnectedHumanoids.size());
}
BENCHMARK(BM_FrameWithAHurricaneLiftingTenOpponents)->Unit(benchmark::kMicrosecond);

}  // namespace
