#pragma once
// A shipped level with a crowd of stickmen placed round the food and fighting, for the
// benchmarks: the spawners add none, nobody dies, no delivery ends the level.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/navigation/navigation_world.h"
#include "game/content/game_scene.h"
#include "game/content/stickman_template.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/level/game_core.h"
#include "game/level/spawner.h"
#include "game/services/local_publisher.h"
#include "game/services/remote_game_config.h"
#include "game/services/velmor_imp.h"
#include "game/stickmen/humanoid.h"

namespace bench {

inline const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;
inline constexpr int kPerSide = 20;
// Rows across the arena: 160 a side still stand on it.
inline constexpr int kColumns = 20;

// The shipped configuration asking for the most deliveries a record may ask for (ten): more than
// a measured run makes, so no delivery ends the level while it is measured.
inline game::RemoteGameConfig EndlessRemote() {
  std::string error;
  auto remote = game::LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
  if (!remote) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    std::exit(1);
  }
  auto list = engine::Json::parse(remote->levels_config);
  for (auto& r : list["levelSettings"]) r["need_items_to_win"] = 10;
  remote->levels_config = list.dump();
  return *remote;
}

// The services over `remote`, their data in the temporary folder `folder`, the clock still. The
// folder is this process's own and starts empty: a run beside another, or after one that moved
// the stored level on, would otherwise play a different level.
inline void InstallServices(const game::RemoteGameConfig& remote, const char* folder) {
  auto log = std::make_shared<game::EventLog>();
  log->SetEchoToConsole(false);
  game::ServicesConfig c;
  const auto dir = std::filesystem::temp_directory_path() /
                   (std::string(folder) + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  c.dataFolder = engine::DataFolder(dir);
  c.publisher = std::make_shared<game::LocalPublisher>(
      log, remote, [] { return 10.0; }, 0);
  game::VelmorImp::Install(std::move(c));
}

// The level's spawners add no stickmen from now on.
inline void StopSpawners(game::LevelData* level) {
  if (!level) return;
  for (game::Spawner* s : {level->PlayerSpawner.get(), level->OpponentSpawner.get()}) {
    if (s) s->_object = nullptr;
  }
}

// The scene's seed: 3, or STICKFLING_BENCH_SEED. One fight is one path through a chaotic crowd;
// comparing two builds fairly takes the mean over a few seeds.
inline std::uint32_t BenchSeed() {
  const char* text = std::getenv("STICKFLING_BENCH_SEED");
  return text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : 3u;
}

struct FightingLevel {
  engine::Scene scene{BenchSeed()};
  engine::Loop loop{scene};
  bool draw = false;  // frames are drawn by a renderer the caller added
  game::GameData* hub = nullptr;

  explicit FightingLevel(int perSide = kPerSide) { Build(perSide); }
  // Lets the caller add a renderer before the scene is built.
  struct Deferred {};
  explicit FightingLevel(Deferred) {}

  void Build(int perSide) {
    InstallServices(EndlessRemote(), "stickfling-bench-stickmen");
    scene.MakeCurrent();
    // Every stickman of the biggest crowd measured walks as an agent.
    engine::NavigationWorld::Get(scene).SetCrowdCapacity(2 * perSide + 16);
    hub = game::BuildGameScene(scene, {kAssets}).data;
    Frames(1);  // the arena is spawned
    game::LevelData* level = hub->LevelData();
    // The measured crowd is the one placed below.
    StopSpawners(level);
    Frames(29);  // baked, playing, the first food called
    const engine::Vec3 food = level && level->FoodSpawnerPoint
                                  ? level->FoodSpawnerPoint->transform().position()
                                  : engine::vec3::zero;
    // A level's crowd stands in rows of ten; the big ones in wider rows, to stay on the arena.
    const bool wide = perSide > kPerSide;
    const int columns = wide ? kColumns : 10;
    const float spacing = wide ? 1.0f : 1.2f;
    for (int i = 0; i < perSide; ++i) {
      const float x = food.x + spacing * (static_cast<float>(i % columns) -
                                          0.5f * static_cast<float>(columns - 1));
      const float dz = 3.0f + 1.5f * static_cast<float>(i / columns);
      Spawn(game::kFriendStickmanTemplate, {x, food.y, food.z - dz});
      Spawn(game::kOpponentStickmanTemplate, {x, food.y, food.z + dz});
    }
    Frames(60 * 4);  // into the fights
  }
  void Spawn(const char* name, const engine::Vec3& at) {
    engine::GameObject* o = scene.Instantiate(name, at);
    // Nobody dies while measured: the same fight goes on frame after frame.
    if (auto* h = o ? o->GetComponent<game::Humanoid>() : nullptr) {
      h->currentHp = 1e9f;
      // As if landed from a shot: straight into the fight, not to the slingshot's queue.
      h->isClone = true;
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(1.0 / 60.0, draw);
  }
};

}  // namespace bench
