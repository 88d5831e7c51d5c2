// A lost level continued by taking the last item back must still come to an end.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/level/game_core.h"
#include "game/props/food.h"
#include "game/services/remote_game_config.h"
#include "game/stickmen/humanoid.h"
#include "local_services.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;

struct TakeBack : ::testing::TestWithParam<std::tuple<int, int>> {
  test::TempDir dir;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  GameData* hub = nullptr;
  GameCore* core = nullptr;

  // The level is chosen last because SetLevel needs the hub that BuildGameScene returns. The
  // services go in before the scene is built, and hub and core are plain pointers into that scene,
  // so they must not be used once TearDown has reset it.
  void Build(int level, int seed) {
    std::string error;
    RemoteGameConfig remote = *LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
    remote.meta_enabled = 0;
    remote.opponent_wait_for_first_shot = 0;  // nobody shoots for the player
    test::InstallLocalServices(
        dir.path(), std::make_shared<EventLog>(dir / "events.log"), remote, [] { return 0.0; }, 0);
    scene = std::make_unique<engine::Scene>(seed);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    auto parts = BuildGameScene(*scene, {kAssets});
    hub = parts.data;
    core = parts.core;
    hub->SetLevel(level);
  }
  void TearDown() override {
    // The scene goes first, so whatever its objects do while being destroyed still finds the
    // services installed.
    scene.reset();
    test::UninstallServices(dir.path());
  }
  // Frames until `done` or `seconds` of game time; false when the time ran out.
  template <class F>
  bool PlayUntil(F done, double seconds) {
    // The limit counts scene time, not wall time, so 900 seconds at an unscaled 1/60 step is about
    // 54000 frames. The condition is tested after each frame, so one that already holds is noticed
    // only once a frame has run.
    const double until = scene->time().time + seconds;
    while (scene->time().time < until) {
      loop->RunFrame(1.0 / 60.0);
      if (done()) return true;
    }
    return false;
  }
  void Dump() {
    LevelData* level = hub->LevelData();
    if (!level) return;
    Food* food = level->CurrentFood();
    if (food) {
      const auto p = food->transform().position();
      std::printf("food %s at %.2f %.2f %.2f attached %d\n", food->gameObject().name().c_str(), p.x,
                  p.y, p.z, food->IsAttached);
    }
    for (auto* list : {&level->Friends, &level->Opponents}) {
      for (const auto& ref : *list) {
        const Humanoid* h = ref.get();
        // An entry can be empty, so it is checked before its skeleton and state are read.
        if (!h) continue;
        const auto p = h->RootSkeletonPosition();
        std::printf("%s state %d at %.2f %.2f %.2f hp %.0f\n", h->gameObject().name().c_str(),
                    static_cast<int>(h->State), p.x, p.y, p.z, h->currentHp);
      }
    }
  }
};

TEST_P(TakeBack, TheLevelComesToAnEnd) {
  const auto [levelNumber, seed] = GetParam();
  Build(levelNumber, seed);
  // Nobody shoots for the player: the opponents win.
  loop->RunFrame(1.0 / 60.0);
  ASSERT_NE(hub->LevelData(), nullptr);
  hub->LevelData()->OpponentsWaitForPlayerToShoot = false;
  ASSERT_TRUE(PlayUntil([&] { return hub->WhoWin == WhoWin::Opponent; }, 900));
  // The condition never holds, so this simply lets two more seconds pass after the loss before the
  // item is taken back.
  PlayUntil([] { return false; }, 2);
  core->StealObject();
  // No frame runs in between: StealObject itself must clear the winner, or the wait below would
  // end on its first frame with the old result.
  ASSERT_EQ(hub->WhoWin, WhoWin::None);
  // Both counters are summed here so that a failure reports only what was scored after the
  // take-back.
  const int food = hub->PlayerFood + hub->OpponentFood;
  const bool ended = PlayUntil([&] { return hub->WhoWin != WhoWin::None; }, 400);
  if (!ended) Dump();
  EXPECT_TRUE(ended) << "scored since the take-back: "
                     << hub->PlayerFood + hub->OpponentFood - food;
}

// Two levels combined with two seeds give four runs.
INSTANTIATE_TEST_SUITE_P(Arenas, TakeBack,
                         ::testing::Combine(::testing::Values(6, 12), ::testing::Values(1, 2)));

}  // namespace
