// Costs of the engine core: a frame of many updating components, routines, template churn.
#include <benchmark/benchmark.h>

#include "engine/core/loop.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// The update is a single addition, so the measured time is mostly the cost of reaching each
// component.
struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += time().deltaTime; }
};

void BM_FrameWith10000UpdatingComponents(benchmark::State& state) {
  Scene scene;
  Loop loop(scene);
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = scene.CreateObject("o");
    for (int k = 0; k < 10; ++k) o->AddComponent<Spinner>();
  }
  // An untimed first frame keeps the one-time start work out of the loop.
  loop.RunFrame(1.0 / 60.0);  // Start everything
  for (auto _ : state) loop.RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000UpdatingComponents);

struct Waiter : Component {
  int resumed = 0;
  Routine Wait() {
    co_await NextFrame{};
    ++resumed;
  }
};

void BM_Start1000RoutinesAndResumeThem(benchmark::State& state) {
  Scene scene;
  Loop loop(scene);
  auto* w = scene.CreateObject("w")->AddComponent<Waiter>();
  for (auto _ : state) {
    // Starting the routines is inside the timed loop, so the figure covers starting and resuming
    // together.
    for (int i = 0; i < 1000; ++i) w->StartRoutine(w->Wait());
    loop.RunFrame(1.0 / 60.0);
  }
  benchmark::DoNotOptimize(w->resumed);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Start1000RoutinesAndResumeThem);

struct Part : Component {
  float mass = 1;
};

// The root and 49 bones make 50 objects. Every fifth bone hangs on the root again, which gives one
// chain of 4 (bones 1 to 4) and nine chains of 5, rather than a single chain 49 deep.
GameObject* Build50(Scene& scene) {
  GameObject* root = scene.CreateObject("root");
  GameObject* parent = root;
  for (int i = 1; i < 50; ++i) {
    GameObject* o = scene.CreateObject("bone", i % 5 == 0 ? root : parent);
    o->transform().SetLocalPosition({0, 0.1f, 0});
    o->AddComponent<Part>()->mass = static_cast<float>(i);
    parent = o;
  }
  return root;
}

void BM_InstantiateAndDestroy50ObjectTemplate(benchmark::State& state) {
  Scene scene;
  Loop loop(scene);
  Template t{"fifty", Build50};
  for (auto _ : state) {
    GameObject* o = scene.Instantiate(t, {1, 0, 1});
    scene.Destroy(o);
    // No frame runs in this loop, so the destroyed objects are cleared by hand; otherwise they
    // would pile up from one iteration to the next.
    scene.ProcessDestroyed();
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_InstantiateAndDestroy50ObjectTemplate);

}  // namespace

BENCHMARK_MAIN();
