// Costs of the level spine: start-up to the first spawned arena, and a reload.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/level/game_core.h"
#include "game/services/local_publisher.h"
#include "game/services/remote_game_config.h"
#include "game/services/velmor_imp.h"

namespace {

const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;

void InstallServices(const std::filesystem::path& dataDir) {
  std::string error;
  auto remote = game::LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
  auto log = std::make_shared<game::EventLog>();
  log->SetEchoToConsole(false);
  game::ServicesConfig c;
  c.dataFolder = engine::DataFolder(dataDir);
  c.publisher = std::make_shared<game::LocalPublisher>(
      log, *remote, [] { return 10.0; }, 0);
  game::VelmorImp::Install(std::move(c));
}

std::filesystem::path BenchDataDir() {
  auto dir = std::filesystem::temp_directory_path() / "stickfling-bench-data";
  std::filesystem::create_directories(dir);
  return dir;
}

// Reading the configuration and the arenas, building the game scene, spawning and baking level 1.
void BM_StartupToFirstBakedArena(benchmark::State& state) {
  const auto dir = BenchDataDir();
  for (auto _ : state) {
    InstallServices(dir);
    engine::Scene scene;
    scene.MakeCurrent();
    engine::Loop loop(scene);
    auto parts = game::BuildGameScene(scene, {kAssets});
    loop.RunFrame(1.0 / 60.0);  // GameCore starts: the arena spawns
    parts.core->BakeSurface();
    benchmark::DoNotOptimize(parts.core->levelRoot());
  }
}
BENCHMARK(BM_StartupToFirstBakedArena)->Unit(benchmark::kMillisecond);

// Destroying the arena, spawning the next and baking it.
void BM_Reload(benchmark::State& state) {
  const auto dir = BenchDataDir();
  InstallServices(dir);
  engine::Scene scene;
  scene.MakeCurrent();
  engine::Loop loop(scene);
  auto parts = game::BuildGameScene(scene, {kAssets});
  loop.RunFrame(1.0 / 60.0);
  for (auto _ : state) {
    parts.core->Reload();
    scene.ProcessDestroyed();
    parts.core->BakeSurface();
  }
}
BENCHMARK(BM_Reload)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
