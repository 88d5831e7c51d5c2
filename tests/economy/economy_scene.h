/*
 * Sets up, drives and takes down a full game for one test. A test calls Build first, which stores
 * the progress, installs the services and only then builds the scene; until that is done the
 * pointers are null. After that the test moves time on with Frames.
 */
#pragma once
// The whole game scene over a recording publisher, with the meta layer and the rewarded offers
// on unless asked otherwise, from a stored progress the test gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/atomic_file.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/services/event_log.h"
#include "game/services/remote_game_config.h"
#include "game/services/velmor_imp.h"
#include "game/ui/game_ui.h"
#include "recording_publisher.h"
#include "support/temp_dir.h"

namespace test {

inline const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;

struct EconomyScene : ::testing::Test {
  // Declared first and so destroyed last: the folder outlives the scene and publisher below.
  test::TempDir dir;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  std::shared_ptr<RecordingPublisher> publisher;
  game::GameData* hub = nullptr;
  game::GameUI* ui = nullptr;

  // `progress`: the stored record's members, e.g. R"("level": 2, "money": 150)".
  void Build(const std::string& progress, bool meta = true, bool rewardedPowerUp = true) {
    std::filesystem::create_directories(dir.path() / "data");
    // The text follows a comma, so it needs at least one member and no comma at its end. A failed
    // write leaves Build here, with no scene made.
    ASSERT_TRUE(engine::WriteFileAtomic(dir.path() / "data/USER_DATA.json",
                                        R"({"dataVersion": 1, )" + progress + "}"));
    std::string error;
    game::RemoteGameConfig remote =
        *game::LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
    // Only these two switches are replaced; the rest comes from the assets' file.
    remote.meta_enabled = meta ? 1 : 0;
    remote.rewarded_power_up = rewardedPowerUp ? 1 : 0;
    auto log = std::make_shared<game::EventLog>();
    log->SetEchoToConsole(false);
    publisher = std::make_shared<RecordingPublisher>(
        log, remote, [] { return 10.0; }, 0);
    publisher->holdRewarded = true;
    game::ServicesConfig c;
    c.dataFolder = engine::DataFolder(dir.path());
    c.publisher = publisher;
    game::VelmorImp::Install(std::move(c));
    scene = std::make_unique<engine::Scene>(3);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    hub = game::BuildGameScene(*scene, {kAssets}).data;
    ui = game::GameUI::Instance();
    // Half a second of game time has passed when the test takes over.
    Frames(30);
  }
  // The scene goes first, while the services it was built with are still installed. The bare set
  // put in their place lets go of this test's publisher.
  void TearDown() override {
    scene.reset();
    game::VelmorImp::Install(
        game::ServicesConfig{engine::DataFolder(dir.path()), {}, {}, {}, {}, {}, {}});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop->RunFrame(1.0 / 60.0);
  }
};

}  // namespace test
