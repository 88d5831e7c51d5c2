#pragma once
// The shipped game scene, headless, with its camera: level 1 of the shipped configuration from a
// fresh data folder, and helpers to step physics, load the player's slingshot and put an opponent
// under an aim mark.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "game/camera/game_camera.h"
#include "game/content/game_scene.h"
#include "game/content/stickman_template.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/level/game_core.h"
#include "game/services/local_publisher.h"
#include "game/services/velmor_imp.h"
#include "game/slingshot/game_input.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_prediction.h"
#include "game/stickmen/humanoid.h"
#include "game_scene_fixture.h"
#include "local_services.h"
#include "support/temp_dir.h"

namespace camera_test {

using namespace game;
using engine::Vec3;

using scene_test::kAssets;

struct GameScene : ::testing::Test {
  test::TempDir dir;
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>(dir / "events.log");
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  GameData* hub = nullptr;
  GameCore* core = nullptr;
  GameCamera* camera = nullptr;
  GameInput* input = nullptr;

  // `needToWin` overrides every level's record when given.
  void Build(int meta = 0, int needToWin = 0) {
    RemoteGameConfig remote = scene_test::ShippedRemote(scene_test::NeedToWin(needToWin));
    remote.meta_enabled = meta;
    test::InstallLocalServices(dir.path(), log, remote, [] { return 100.0; });
    scene = std::make_unique<engine::Scene>(3);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    auto parts = BuildGameScene(*scene, {kAssets});
    hub = parts.data;
    core = parts.core;
    camera = scene->FindObjectOfType<GameCamera>();
    input = scene->FindObjectOfType<GameInput>();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(input, nullptr);
  }
  void TearDown() override {
    scene.reset();
    test::UninstallServices(dir.path());
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop->RunFrame(1.0 / 60.0);
  }
  // Runs frames until `n` more physics steps have run (at most 5000 frames).
  void Steps(int n) {
    const auto goal = scene->time().fixedStepCount + n;
    for (int i = 0; i < 5000 && scene->time().fixedStepCount < goal; ++i)
      loop->RunFrame(1.0 / 60.0);
  }
  template <class F>
  int FramesUntil(F done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      loop->RunFrame(1.0 / 60.0);
      if (done()) return i;
    }
    return -1;
  }

  LevelData* Level() const { return hub->LevelData(); }
  Slingshot* PlayerSling() const { return Level() ? Level()->PlayerSlingshot() : nullptr; }
  Humanoid* Shooter() const {
    Slingshot* s = PlayerSling();
    engine::GameObject* o = s ? s->ConnectedObject.get() : nullptr;
    return o ? o->GetComponent<Humanoid>() : nullptr;
  }
  // Plays until the first friend sits loaded in the player's slingshot.
  void UntilLoaded() {
    ASSERT_GT(FramesUntil([this] { return Shooter() != nullptr; }, 1200), 0)
        << "no friend sat down in the player's slingshot";
  }
  Humanoid* SpawnOpponent(Vec3 at) {
    engine::GameObject* o = scene->Instantiate(kOpponentStickmanTemplate, at);
    return o ? o->GetComponent<Humanoid>() : nullptr;
  }
  // The aim mark as the preview keeps it, placed at `at`.
  engine::GameObject* Mark(Vec3 at) {
    ObjectTrajectoryPrediction* preview = ObjectTrajectoryPrediction::Instance();
    EXPECT_NE(preview, nullptr);
    engine::GameObject* mark = preview->CurrentTrajectoryMark.get();
    if (!mark) {
      mark = scene->CreateObject("TrajectoryMark", &Level()->gameObject());
      preview->CurrentTrajectoryMark = mark;
    }
    mark->transform().SetPosition(at);
    return mark;
  }
  float Scale() const { return scene->time().timeScale; }
};

}  // namespace camera_test
