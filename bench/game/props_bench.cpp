// One frame of a shipped level with the props in play: 40 stickmen fighting, 3 crushed crates'
// pieces and a ruined wall's bricks tumbling, and 20 coins in the air. The pieces, bricks and
// coins are held back from vanishing so that every measured frame carries all of them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "fighting_level.h"
#include "game/content/game_scene.h"
#include "game/content/prop_templates.h"
#include "game/content/stickman_template.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/economy/money_manager.h"
#include "game/level/spawner.h"
#include "game/presentation/animation_helper.h"
#include "game/props/box.h"
#include "game/props/brick_wall.h"
#include "game/props/in_game_coin.h"
#include "game/services/remote_game_config.h"
#include "game/stickmen/humanoid.h"

namespace {

using bench::kAssets;
using bench::kPerSide;
// Some thirty years of simulated time, far beyond any run, so a delay set to it does not run out
// while frames are measured.
constexpr float kNever = 1e9f;  // [Units: s]

// The constructor does all the staging, so a finished object is already in mid-tumble and the
// benchmark only has to run frames. `loop` is built from `scene`, so `scene` must stay declared
// before it.
struct PropsLevel {
  engine::Scene scene{3};
  engine::Loop loop{scene};
  game::GameData* hub = nullptr;
  int pieces = 0, bricks = 0, coins = 0;

  PropsLevel() {
    game::RemoteGameConfig remote = bench::EndlessRemote();
    remote.meta_enabled = 1;  // coins fly only with the meta layer on
    bench::InstallServices(remote, "stickfling-bench-props");
    scene.MakeCurrent();
    hub = game::BuildGameScene(scene, {kAssets}).data;
    hub->IsOnStartScreen = false;
    Frames(1);
    game::LevelData* level = hub->LevelData();
    if (!level) return;
    // The level is there only after the first frame, so this is the earliest point at which its
    // spawners can be stopped.
    bench::StopSpawners(level);
    Frames(29);
    const engine::Vec3 food = level->FoodSpawnerPoint
                                  ? level->FoodSpawnerPoint->transform().position()
                                  : engine::vec3::zero;
    for (int i = 0; i < kPerSide; ++i) {
      // Ten to a row, 1.2 apart and centred on the food: column 0 stands at -5.4, column 9 at 10.8
      // - 5.4 = +5.4.
      const float x = food.x + 1.2f * static_cast<float>(i % 10) - 5.4f;
      // Stickmen 0 to 9 stand 3 from the food and 10 to 19 stand 4.5 from it, friends on the
      // negative z side and opponents on the positive.
      const float dz = 3.0f + 1.5f * static_cast<float>(i / 10);
      Spawn(game::kFriendStickmanTemplate, {x, food.y, food.z - dz});
      Spawn(game::kOpponentStickmanTemplate, {x, food.y, food.z + dz});
    }
    Frames(60 * 2);
    engine::GameObject* root = &level->gameObject();
    std::vector<game::Box*> boxes;
    game::BrickWall* wall = nullptr;
    {
      engine::Scene::ConstructionScope build(scene);
      for (int i = 0; i < 3; ++i) {
        // The crates land at x offsets -6, 0 and 6, beyond the opponents' back row; the wall goes
        // behind the friends' at z -7.
        boxes.push_back(game::BuildBox(scene, root, food + engine::Vec3(-6 + 6.0f * i, 0.6f, 6),
                                       engine::Vec3(1.2f), 0, false)
                            ->GetComponent<game::Box>());
      }
      wall = game::BuildBrickWall(scene, root, food + engine::Vec3(0, 0, -7), 0, 3, 1.5f)
                 ->GetComponent<game::BrickWall>();
    }
    Frames(1);
    // Done before anything is broken, so the long delay is already in place when pieces and bricks
    // come loose.
    for (auto* anim : scene.FindObjectsOfType<game::AnimationHelper>(true))
      anim->shrinkDelay = kNever;
    for (game::Box* b : boxes) {
      // Read before the crush, so it is the number of pieces the intact crate holds.
      pieces += static_cast<int>(b->childList.size());
      b->Crush(nullptr);
    }
    bricks = static_cast<int>(wall->bricks.size());
    wall->RuinWall(root);
    if (game::MoneyManager* money = hub->MoneyManager.get())
      money->SpawnMoney(food + engine::Vec3(0, 1, 0), 20, 0, 1);
    // The coins exist only after SpawnMoney, hence a second pass for their own timer.
    for (auto* coin : scene.FindObjectsOfType<game::InGameCoin>()) {
      coin->timerToDisappearStart = kNever;
      ++coins;
    }
    Frames(30);  // pieces, bricks and coins in the air
  }
  void Spawn(const char* name, const engine::Vec3& at) {
    engine::GameObject* o = scene.Instantiate(name, at);
    // A failed instantiation or an object without a Humanoid is passed over; the huge health keeps
    // the crowd at full size.
    if (auto* h = o ? o->GetComponent<game::Humanoid>() : nullptr) h->currentHp = 1e9f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(1.0 / 60.0);
  }
};

void BM_FrameWithCrushedCratesARuinedWallCoinsAndFortyStickmen(benchmark::State& state) {
  PropsLevel level;
  for (auto _ : state) level.loop.RunFrame(1.0 / 60.0);
  state.counters["pieces"] = level.pieces;
  state.counters["bricks"] = level.bricks;
  // Counted afresh after the last frame, unlike the pieces and bricks, which are totals from the
  // setup: a lower number here means coins left the scene during the run.
  state.counters["coins"] =
      static_cast<double>(level.scene.FindObjectsOfType<game::InGameCoin>().size());
}
BENCHMARK(BM_FrameWithCrushedCratesARuinedWallCoinsAndFortyStickmen)->Unit(benchmark::kMicrosecond);

}  // namespace
