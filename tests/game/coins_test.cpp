// Coin bursts in the game scene: the money of a burst is booked once, by its first coin.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/economy/money_manager.h"
#include "game/props/in_game_coin.h"
#include "game/services/remote_game_config.h"
#include "local_services.h"
#include "support/temp_dir.h"

namespace {

using namespace game;
const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;

// `hub` and `money` point into the scene, which owns them; SetUp fetches them anew and they are
// valid only until TearDown drops the scene.
struct Coins : ::testing::Test {
  test::TempDir dir;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  GameData* hub = nullptr;
  MoneyManager* money = nullptr;
  void SetUp() override {
    std::string error;
    RemoteGameConfig remote = *LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
    // Set by hand, so the tests do not depend on the value in the shipped config.
    remote.meta_enabled = 1;
    test::InstallLocalServices(dir.path(), std::make_shared<EventLog>(), remote,
                               [] { return 10.0; });
    scene = std::make_unique<engine::Scene>(2);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    hub = BuildGameScene(*scene, {kAssets}).data;
    money = hub->MoneyManager.get();
    Frames(30);
  }
  void TearDown() override {
    // The scene goes before the services, so its objects are destroyed while the services are
    // still installed.
    scene.reset();
    test::UninstallServices(dir.path());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop->RunFrame(1.0 / 60.0);
  }
};

TEST_F(Coins, ABurstAddsItsMoneyOnceAndItsFirstCoinShowsIt) {
  ASSERT_NE(money, nullptr);
  ASSERT_NE(money->CoinInGamePrefab, nullptr);
  const int before = money->MoneyEarnedOnLevel;
  // Five coins share a sum of 12. The earned total takes all 12 inside this call, before a frame
  // runs; the displayed total waits for a coin to end.
  money->SpawnMoney({0, 1, 0}, 5, 12, 1);
  EXPECT_EQ(money->MoneyEarnedOnLevel, before + 12);
  const auto coins = scene->FindObjectsOfType<InGameCoin>();
  ASSERT_EQ(coins.size(), 5u);
  int main = 0;
  for (const InGameCoin* c : coins) main += c->isMain ? 1 : 0;
  EXPECT_EQ(main, 1);
  // One second, short of the 1.5 s of flight: the coins are still in the air, above their start
  // height of 1.
  Frames(60);
  EXPECT_EQ(money->MoneyEarnedOnLevelDisplayed, before) << "shown only when the coin ends";
  for (const InGameCoin* c : coins) EXPECT_GT(c->transform().position().y, 1) << "thrown up";
  // 160 frames in all, about 2.7 s, so flight and vanishing are over. The pointers in `coins` are
  // stale from here on; the scene is searched again instead.
  Frames(100);
  EXPECT_EQ(money->MoneyEarnedOnLevel, before + 12) << "never added twice";
  EXPECT_EQ(money->MoneyEarnedOnLevelDisplayed, before + 12);
  EXPECT_EQ(money->CoinsBooked, 5);
  EXPECT_TRUE(scene->FindObjectsOfType<InGameCoin>().empty()) << "all coins gone";
}

TEST_F(Coins, ACoinSpinsFasterAndRisesWhileItVanishes) {
  money->SpawnMoney({0, 1, 0}, 1, 0, 1);
  InGameCoin* coin = scene->FindObjectOfType<InGameCoin>();
  ASSERT_NE(coin, nullptr);
  Frames(92);  // past the 1.5 s of flight
  ASSERT_TRUE(coin->startDisappearing);
  const float speed = coin->rotationSpeed;
  const float y = coin->transform().position().y;
  Frames(10);
  // The speed grows by a fixed step a frame, not by elapsed time: ten frames add ten steps.
  EXPECT_NEAR(coin->rotationSpeed, speed + 10 * coin->rotationSpeedIncrementor, 1e-3f);
  EXPECT_GT(coin->transform().position().y, y);
  EXPECT_LT(coin->coinTransform->transform().localScale().x, coin->startScale.x);
}

}  // namespace
