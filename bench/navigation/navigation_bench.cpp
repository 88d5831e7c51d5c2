// Bake of an arena the size the game uses, and one crowd update of a busy level.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_world.h"

using namespace engine;

namespace {

// A 40 x 60 m floor with a dozen crates and walls strewn over it, some turned.
NavGeometry Arena() {
  NavGeometry g;
  g.AddBox({0, -0.25f, 0}, {40, 0.5f, 60});
  Random r(5);
  for (int i = 0; i < 12; ++i) {
    const Vec3 at(r.Range(-16.0f, 16.0f), 0, r.Range(-26.0f, 26.0f));
    const Vec3 size(r.Range(1.0f, 6.0f), r.Range(0.3f, 3.0f), r.Range(1.0f, 3.0f));
    g.AddBox(at + Vec3(0, size.y * 0.5f, 0), size, QuatFromEuler({0, r.Range(0.0f, 90.0f), 0}));
  }
  return g;
}

void BM_BakeArena(benchmark::State& state) {
  const NavGeometry g = Arena();
  NavBakeSettings s;
  s.cellSize = static_cast<float>(state.range(0)) / 100.0f;
  if (state.range(1)) s.tileCells = static_cast<int>(state.range(1));
  for (auto _ : state) {
    Scene scene;
    NavigationWorld& world = NavigationWorld::Get(scene);
    if (!world.Bake(g, s)) state.SkipWithError("bake failed");
    benchmark::DoNotOptimize(world.polygonCount());
  }
}
// Arguments: cell size in cm (25 is the default), tile edge in cells (0: the default).
BENCHMARK(BM_BakeArena)
    ->Args({25, 0})
    ->Args({20, 0})
    ->Args({30, 0})
    ->Args({25, 48})
    ->Args({25, 64})
    ->Unit(benchmark::kMillisecond);

// 40 agents running across the arena in both directions, and a few food-sized obstacles.
struct BusyArena {
  Scene scene{3};
  NavigationWorld& world = NavigationWorld::Get(scene);
  std::vector<NavMeshAgent*> agents;

  explicit BusyArena(int count) {
    world.Bake(Arena(), {});
    Random& r = scene.random();
    for (int i = 0; i < count; ++i) {
      GameObject* o = scene.CreateObject("runner");
      const float side = i % 2 ? 1.0f : -1.0f;
      Vec3 at, onSurface;
      do {  // not inside a crate
        at = Vec3(r.Range(-18.0f, 18.0f), 0, side * r.Range(20.0f, 28.0f));
      } while (!world.SamplePosition(at, 0.5f, onSurface));
      o->transform().SetPosition(at);
      auto* a = o->AddComponent<NavMeshAgent>();
      a->speed = 10;
      a->acceleration = 10;
      a->angularSpeed = 200;
      agents.push_back(a);
    }
    for (int i = 0; i < 3; ++i) {
      GameObject* o = scene.CreateObject("food");
      o->transform().SetPosition({r.Range(-10.0f, 10.0f), 0.5f, r.Range(-10.0f, 10.0f)});
      o->AddComponent<NavMeshObstacle>();
    }
    Retarget();
    for (int i = 0; i < 30; ++i) world.AfterUpdate(1.0f / 60.0f);  // paths found, all moving
  }
  void Retarget() {
    Random& r = scene.random();
    for (std::size_t i = 0; i < agents.size(); ++i) {
      const float side = i % 2 ? -1.0f : 1.0f;
      agents[i]->SetDestination({r.Range(-18.0f, 18.0f), 0, side * r.Range(20.0f, 28.0f)});
    }
  }
};

void BM_CrowdUpdate(benchmark::State& state) {
  BusyArena arena(static_cast<int>(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    arena.world.AfterUpdate(1.0f / 60.0f);
    // Keep them running: every 4 s of game time they turn for the other end.
    if (++frame % 240 == 0) {
      state.PauseTiming();
      arena.Retarget();
      state.ResumeTiming();
    }
  }
  int moving = 0;
  for (const NavMeshAgent* a : arena.agents) moving += glm::length(a->velocity()) > 1.0f ? 1 : 0;
  state.counters["agents"] = static_cast<double>(arena.world.agentCount());
  state.counters["moving_at_end"] = moving;
}
BENCHMARK(BM_CrowdUpdate)->Arg(40)->Arg(64)->Unit(benchmark::kMicrosecond);

// A loose food item rolling across the arena: cut anew every frame it has moved far enough.
void BM_RollingObstacle(benchmark::State& state) {
  Scene scene;
  NavigationWorld& world = NavigationWorld::Get(scene);
  NavBakeSettings s;
  if (state.range(0)) s.tileCells = static_cast<int>(state.range(0));
  world.Bake(Arena(), s);
  GameObject* food = scene.CreateObject("food");
  food->AddComponent<NavMeshObstacle>();
  float x = -15;
  for (auto _ : state) {
    x = x > 15 ? -15 : x + 0.15f;  // 9 m/s at 60 frames a second
    food->transform().SetPosition({x, 0.5f, 3});
    world.AfterUpdate(1.0f / 60.0f);
  }
}
// Argument: tile edge in cells (0: the default).
BENCHMARK(BM_RollingObstacle)->Arg(0)->Arg(32)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
