// A level always comes to an end: a lost level continued by taking the last item back, and an
// item that comes to rest at a floor's edge, where the surface's margin keeps the runners short
// of touching it.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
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

// The shipped game scene at a level, with nobody playing for the player.
struct LevelProgress : ::testing::Test {
  test::TempDir dir;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  GameData* hub = nullptr;
  GameCore* core = nullptr;

  void Build(int level, int seed) {
    std::string error;
    RemoteGameConfig remote = *LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
    remote.meta_enabled = 0;
    remote.opponent_wait_for_first_shot = 0;
    test::InstallLocalServices(
        dir.path(), std::make_shared<EventLog>(dir / "events.log"), remote, [] { return 0.0; }, 0);
    scene = std::make_unique<engine::Scene>(seed);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    auto parts = BuildGameScene(*scene, {kAssets});
    hub = parts.data;
    core = parts.core;
    hub->SetLevel(level);
    loop->RunFrame(1.0 / 60.0);
    ASSERT_NE(hub->LevelData(), nullptr);
    hub->LevelData()->OpponentsWaitForPlayerToShoot = false;  // nobody shoots for the player
  }
  void TearDown() override {
    scene.reset();
    test::UninstallServices(dir.path());
  }
  // Frames until `done` or `seconds` of game time; false when the time ran out.
  template <class F>
  bool PlayUntil(F done, double seconds) {
    const double until = scene->time().time + seconds;
    while (scene->time().time < until) {
      loop->RunFrame(1.0 / 60.0);
      if (done()) return true;
    }
    return false;
  }
  // Who stands where, for a level that no longer moves.
  std::string Positions() {
    std::string out;
    char line[160];
    LevelData* level = hub->LevelData();
    if (Food* f = level ? level->CurrentFood() : nullptr) {
      const auto p = f->transform().position();
      std::snprintf(line, sizeof line, "food at %.2f %.2f %.2f\n", p.x, p.y, p.z);
      out += line;
    }
    for (auto* list : {&level->Friends, &level->Opponents}) {
      for (const auto& ref : *list) {
        if (const Humanoid* h = ref.get()) {
          const auto p = h->transform().position();
          std::snprintf(line, sizeof line, "%s state %d at %.2f %.2f %.2f\n",
                        h->gameObject().name().c_str(), static_cast<int>(h->State), p.x, p.y, p.z);
          out += line;
        }
      }
    }
    return out;
  }
};

struct TakeBack : LevelProgress, ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(TakeBack, TheContinuedLevelComesToAnEnd) {
  const auto [level, seed] = GetParam();
  Build(level, seed);
  ASSERT_TRUE(PlayUntil([&] { return hub->WhoWin == WhoWin::Opponent; }, 900));
  PlayUntil([] { return false; }, 2);
  core->StealObject();
  ASSERT_EQ(hub->WhoWin, WhoWin::None);
  EXPECT_TRUE(PlayUntil([&] { return hub->WhoWin != WhoWin::None; }, 400)) << Positions();
}

// Level 6 and the ring arena's level.
INSTANTIATE_TEST_SUITE_P(Levels, TakeBack,
                         ::testing::Combine(::testing::Values(6, 12), ::testing::Values(1, 2)));

TEST_F(LevelProgress, AnItemAtTheRingsInnerEdgeIsStillTaken) {
  const engine::Vec3 spots[] = {{3.2f, 0.45f, 0}, {-3.2f, 0.45f, 0}};
  for (const engine::Vec3& at : spots) {
    SCOPED_TRACE(at.x);
    Build(12, 1);
    ASSERT_EQ(core->levelRoot()->name(), "Arena_Ring");
    ASSERT_TRUE(PlayUntil([&] { return hub->LevelData()->CurrentFood() != nullptr; }, 30));
    PlayUntil([] { return false; }, 1.5);  // grown in
    Food* food = hub->LevelData()->CurrentFood();
    food->transform().SetPosition(at);
    if (auto* body = food->gameObject().GetComponent<engine::Rigidbody>())
      body->SetVelocity(engine::vec3::zero);
    EXPECT_TRUE(PlayUntil([&] { return food->IsAttached; }, 40)) << Positions();
    TearDown();
  }
}

}  // namespace
