// The level spine end to end, headless: spawn, bake, start, score, win or lose, reload.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/core/layers.h"
#include "game/core/level_data.h"
#include "game/core/level_settings_manager.h"
#include "game/economy/money_manager.h"
#include "game/level/game_core.h"
#include "game/level/level_settings_generator.h"
#include "game/level/spawner.h"
#include "game/services/local_publisher.h"
#include "game/services/velmor_imp.h"
#include "game_scene_fixture.h"
#include "local_services.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

using scene_test::kAssets;

// Runs the shipped game scene on a publisher clock of its own. The folder, the clock and the log
// belong to the fixture and not to a Build, so a test that builds twice finds the earlier log
// lines still there.
struct LevelFlow : ::testing::Test {
  test::TempDir dir;
  double publisherReadyAt = 0;
  double clock = 0;
  // The log's path comes from `dir`, which therefore has to be declared before it.
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>(dir / "events.log");
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  GameData* hub = nullptr;
  GameCore* core = nullptr;

  // Builds the game scene with the shipped configuration and arenas; `meta` overrides the
  // configuration's meta layer switch.
  void Build(int meta = 0, int needToWin = 0) {
    // A need of 0 leaves the shipped records as they are.
    RemoteGameConfig remote = scene_test::ShippedRemote(scene_test::NeedToWin(needToWin));
    remote.meta_enabled = meta;
    // The publisher reads `clock` through the fixture, so time moves for it only when Frames runs.
    // `publisherReadyAt` has to be set before Build.
    test::InstallLocalServices(
        dir.path(), log, remote, [this] { return clock; }, publisherReadyAt);

    scene = std::make_unique<engine::Scene>(1);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    auto parts = BuildGameScene(*scene, {kAssets});
    hub = parts.data;
    core = parts.core;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the frame, so the frame already sees the new time.
      clock += 1.0 / 60.0;
      loop->RunFrame(1.0 / 60.0);
    }
  }
  // Some tests call this themselves between two Builds. It then runs once more at the end, when
  // the scene is already empty and the reset does nothing.
  void TearDown() override {
    scene.reset();
    test::UninstallServices(dir.path());
  }
  engine::Json Stored() {
    return engine::Json::parse(engine::ReadWholeFile(dir / "data/USER_DATA.json").value());
  }
  // Reads the log from the start on each call, one JSON object to a line, and returns the matches
  // in the order they were written. A log file that cannot be opened gives an empty list.
  std::vector<engine::Json> Events(const std::string& name) {
    std::vector<engine::Json> out;
    std::ifstream in(dir / "events.log");
    for (std::string line; std::getline(in, line);) {
      auto j = engine::Json::parse(line);
      if (j["event"] == name) out.push_back(j);
    }
    return out;
  }
};

// Follows the start in order: after one frame the arena stands with its record applied but no
// navigation data, after three frames play is on and the attempt is stored, and after fifteen the
// navigation data is there.
TEST_F(LevelFlow, FirstLevelSpawnsBakesAndStartsPlayAtOnce) {
  Build(/*meta=*/1);  // level 1 starts at once even with the meta layer on
  Frames(1);
  ASSERT_NE(core->levelRoot(), nullptr);
  EXPECT_EQ(core->levelRoot()->name(), "Arena_Meadow");
  ASSERT_NE(hub->LevelData(), nullptr);
  // The shipped record of level 1 is applied to the spawned arena.
  EXPECT_FALSE(hub->LevelData()->BoxesOnOff);
  EXPECT_TRUE(hub->LevelData()->OpponentsWaitForPlayerToShoot);
  ASSERT_NE(hub->LevelData()->OpponentSpawner.get(), nullptr);
  EXPECT_FLOAT_EQ(hub->LevelData()->OpponentSpawner->spawnDelayMin, 4.0f);
  EXPECT_FLOAT_EQ(hub->LevelData()->OpponentSpawner->spawnDelayMax, 5.0f);
  EXPECT_FALSE(hub->NavigationSurface->hasData());
  EXPECT_FALSE(hub->IsOnStartScreen);
  Frames(2);
  EXPECT_TRUE(hub->IsPlaying);
  EXPECT_EQ(Stored()["attempt"], 1);
  Frames(12);  // 0.2 s after the spawn
  EXPECT_TRUE(hub->NavigationSurface->hasData());
  EXPECT_EQ(hub->NeedFoodToWin(), 1);
}

TEST_F(LevelFlow, StartReportIsRetriedUntilThePublisherIsReady) {
  // The first 60 frames end at 1.0 s, before the publisher is ready, and the next 60 at 2.0 s,
  // after it.
  publisherReadyAt = 1.3;
  Build();
  Frames(60);
  EXPECT_TRUE(Events("level_started").empty());
  Frames(60);
  auto started = Events("level_started");
  // Exactly one line is expected, so the tries made before the publisher was ready must leave
  // none.
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["delivered"], true);
  auto chunk = Events("chunk_started");
  ASSERT_EQ(chunk.size(), 1u);
  // The name joins the level and a count of deliveries from 0, while the number counts chunks from
  // 1.
  EXPECT_EQ(chunk[0]["name"], "1_0");
  EXPECT_EQ(chunk[0]["number"], 1);
}

TEST_F(LevelFlow, DeliveriesStartNumberedChunksAndAWinStoresTheNextLevel) {
  Build(0, /*needToWin=*/2);
  Frames(30);
  // The first of the two needed deliveries closes chunk 1_0 and opens 1_1. The second wins, so it
  // closes 1_1 and opens nothing.
  core->FoodOnBase(true);
  auto chunks = Events("chunk_started");
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_EQ(chunks[1]["name"], "1_1");
  EXPECT_EQ(chunks[1]["number"], 2);
  EXPECT_TRUE(hub->IsPlaying);
  core->FoodOnBase(true);
  EXPECT_EQ(hub->WhoWin, WhoWin::Player);
  EXPECT_FALSE(hub->IsPlaying);
  EXPECT_EQ(Stored()["level"], 2);  // stored before any end screen
  EXPECT_EQ(Events("chunk_completed").size(), 2u);
  EXPECT_EQ(Events("chunk_started").size(), 2u);  // no chunk after the winning delivery
}

// A stickman still carrying an item when the level ends may reach its base afterwards.
TEST_F(LevelFlow, ADeliveryAfterTheLevelEndedCountsForNothing) {
  // The order matters for the log as well: both passes write to the same one, so a win played
  // first would leave a level_completed line and spoil the zero expected after the loss.
  for (bool won : {false, true}) {  // a loss keeps level 1, which then starts at once
    SCOPED_TRACE(won ? "won" : "lost");
    Build(/*meta=*/1);
    Frames(30);
    core->FoodOnBase(won);
    // Taken after the delivery that ended the level, so any difference below comes from the two
    // late ones.
    const auto stored = Stored();
    const int player = hub->PlayerFood, opponents = hub->OpponentFood;
    const int money = hub->Money();
    core->FoodOnBase(true);
    core->FoodOnBase(false);
    EXPECT_EQ(hub->WhoWin, won ? WhoWin::Player : WhoWin::Opponent);
    EXPECT_EQ(Stored(), stored) << "the level or the money moved on again";
    EXPECT_EQ(hub->PlayerFood, player);
    EXPECT_EQ(hub->OpponentFood, opponents);
    EXPECT_EQ(hub->Money(), money);
    EXPECT_EQ(Events("level_completed").size(), won ? 1u : 0u);
    // The next pass builds a new scene and new services, so the old ones have to go first.
    TearDown();
  }
}

TEST_F(LevelFlow, ALossStoresNothingAndTheReloadReplaysTheLevel) {
  Build();
  Frames(30);
  const auto before = Stored();
  core->FoodOnBase(false);
  EXPECT_EQ(hub->WhoWin, WhoWin::Opponent);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(Events("chunk_failed").size(), 1u);

  // The new arena has the same name as the old one, so only this reference, which reads as null
  // once its object is destroyed, shows that the arena was really replaced.
  engine::Ref<engine::GameObject> oldArena = core->levelRoot();
  core->Reload();
  Frames(1);
  EXPECT_FALSE(oldArena);
  ASSERT_NE(core->levelRoot(), nullptr);
  EXPECT_EQ(core->levelRoot()->name(), "Arena_Meadow");
  EXPECT_EQ(hub->WhoWin, WhoWin::None);
  EXPECT_EQ(hub->OpponentFood, 0);
  Frames(2);
  // The attempt was 1 after the first start, and the loss itself did not change it.
  EXPECT_EQ(Stored()["attempt"], 2);  // the replay counts another attempt
}

// Thirty frames are far more than the three in which level 1 starts by itself, so the level is
// really waiting on the start screen.
TEST_F(LevelFlow, WithTheMetaLayerAReloadOpensTheStartScreen) {
  Build(/*meta=*/1);
  Frames(30);
  core->FoodOnBase(true);  // level 1 needs one item
  core->Reload();
  Frames(30);
  EXPECT_TRUE(hub->IsOnStartScreen);
  EXPECT_FALSE(hub->IsPlaying);
  EXPECT_EQ(hub->Level(), 2);
  EXPECT_EQ(core->levelRoot()->name(), "Arena_Meadow");  // level 2 is the meadow again
}

}  // namespace

namespace {

TEST_F(LevelFlow, GeneratorRecordsSixtySixPlayedLevelsAndStoresThem) {
  Build();
  Frames(2);
  auto* settings = hub->LevelSettingsManager.get();
  auto* generator = core->gameObject().AddComponent<LevelSettingsGenerator>();
  // The manager has to be linked before SaveGameInfo begins the run, since the records are
  // collected in its JSON_SAVE_FILE.
  generator->LevelSettingsManager = settings;
  generator->SaveGameInfo();
  // 0.2 s are 12 frames. The thirteenth allows one more frame per level, and the last 30 are a
  // margin for the end of the run.
  Frames(66 * 13 + 30);  // 0.2 s per level
  const auto& list = settings->JSON_SAVE_FILE.levelSettings;
  ASSERT_EQ(list.size(), 66u);
  EXPECT_EQ(list.front().level, 1);
  EXPECT_EQ(list.back().level, 66);
  // Played from the arena templates in level order, cycling through them.
  const auto& arenas = hub->levelPrefabs;
  EXPECT_EQ(list[0].location, arenas[0]->name);
  // The record right after one full turn of the arenas must name the first arena again.
  EXPECT_EQ(list[arenas.size()].location, arenas[0]->name);
  EXPECT_EQ(list[1].need_items_to_win, 1);  // the tunables' table, outside remote mode
  EXPECT_EQ(list[2].need_items_to_win, 2);
  EXPECT_EQ(list[5].need_items_to_win, 3);
  EXPECT_TRUE(hub->IsLoadingFromRemote);  // back to the remote list afterwards
  auto stored =
      engine::Json::parse(engine::ReadWholeFile(dir / "data/LEVEL_SETTINGS.json").value());
  EXPECT_EQ(stored["levelSettings"].size(), 66u);
}

}  // namespace

namespace {

// A won level's pay, the kill money and the multiplier, through the level flow.
struct LevelMoney : LevelFlow {
  // Looked up through the hub on each call, because a second Build brings a new hub and a new
  // manager.
  MoneyManager* money() { return hub->MoneyManager.get(); }
  // Plays on at `level` (stored as progress) from a fresh reload.
  void PlayLevel(int level) {
    // The level is stored before the reload because the reload spawns the arena for the level it
    // finds.
    hub->SetLevel(level);
    core->Reload();
    Frames(30);
  }
  // Counts only direct children of the arena root that are named exactly "Coin".
  int CoinsInArena() {
    int n = 0;
    for (const engine::GameObject* child : core->levelRoot()->children())
      if (child->name() == "Coin") ++n;
    return n;
  }
};

TEST_F(LevelMoney, AWinPaysTheLevelNumberPlusTheBonusAndStoresItWithTheNextLevel) {
  struct Case {
    int meta;
    bool boss;
    int pay;
  };
  // Level 5 pays 5 + 100 = 105, and a boss level adds 50 more for 155. The meta layer makes no
  // difference to a win's pay.
  for (const Case c : {Case{0, false, 105}, Case{1, false, 105}, Case{0, true, 155}}) {
    SCOPED_TRACE(testing::Message() << "meta " << c.meta << " boss " << c.boss);
    Build(c.meta, /*needToWin=*/1);
    Frames(2);
    // Read after each Build and used as the base for the checks, so the pay is right whatever the
    // balance was.
    const int before = hub->Money();
    PlayLevel(5);
    // With the meta layer on, level 5 waits on the start screen until it is started by hand.
    if (c.meta) {
      core->StartGame();
      Frames(10);
    }
    // Set after PlayLevel, whose reload spawns a new arena with its own LevelData, and before the
    // delivery that fixes the pay.
    hub->LevelData()->IsBossLevel = c.boss;
    core->FoodOnBase(true);
    ASSERT_EQ(hub->WhoWin, WhoWin::Player);
    EXPECT_EQ(money()->MoneyEarnedOnLevel, c.pay);
    EXPECT_EQ(Stored()["money"], before + c.pay);  // stored before any end screen
    EXPECT_EQ(Stored()["level"], 6);
    auto income = Events("hard_currency_income");
    ASSERT_FALSE(income.empty());
    // The last entry is the one to check, because the log still holds the income of the earlier
    // cases.
    EXPECT_EQ(income.back()["amount"], c.pay);
    EXPECT_EQ(income.back()["balance"], before + c.pay);
    EXPECT_EQ(income.back()["reason"], "level_win");
    core->Reload();
    EXPECT_EQ(money()->MoneyEarnedOnLevel, 0);  // the next level starts from nothing
    TearDown();
  }
}

TEST_F(LevelMoney, KilledOpponentsPayOnlyWithTheMetaLayerAndTheBossDropsThreeTimesTheCoins) {
  Build(/*meta=*/1);
  // The coins are counted by this name, and the burst is recognised by the speed of the body, so
  // the template needs both.
  scene->templates().Add("Coin", [](engine::Scene& s) {
    engine::GameObject* coin = s.CreateObject("Coin");
    coin->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    coin->AddComponent<engine::Rigidbody>();
    return coin;
  });
  money()->CoinInGamePrefab = scene->templates().Find("Coin");
  Frames(30);
  const engine::Vec3 at{0, 1, 0};

  // The pay and the number of coins vary from kill to kill, so twenty kills are checked against
  // the bounds 5 to 14 and 3 to 6.
  for (int i = 0; i < 20; ++i) {
    const int earned = money()->MoneyEarnedOnLevel;
    const int coins = CoinsInArena();
    money()->SpawnMoneyEnemyDead(at);
    EXPECT_GE(money()->MoneyEarnedOnLevel - earned, 5);
    EXPECT_LE(money()->MoneyEarnedOnLevel - earned, 14);
    EXPECT_GE(CoinsInArena() - coins, 3);
    EXPECT_LE(CoinsInArena() - coins, 6);
  }
  hub->LevelData()->IsBossLevel = true;
  const int coins = CoinsInArena();
  money()->SpawnMoneyEnemyDead(at);
  EXPECT_GE(CoinsInArena() - coins, 9);
  EXPECT_LE(CoinsInArena() - coins, 18);
  // Tripling 3 to 6 coins gives 9 to 18, always a multiple of 3.
  EXPECT_EQ((CoinsInArena() - coins) % 3, 0);

  // The win's burst pays nothing; its coins leave upwards 1.2 times as fast.
  const int earned = money()->MoneyEarnedOnLevel;
  money()->SpawnMoneyEndGame();
  EXPECT_EQ(money()->MoneyEarnedOnLevel, earned);
  int burst = 0;
  for (const engine::GameObject* child : core->levelRoot()->children()) {
    auto* body = child->GetComponent<engine::Rigidbody>();
    if (child->name() != "Coin" || !body) continue;
    // The coins of the earlier kills still lie in the arena, and the upward speed tells the burst
    // apart from them. No frame has run since the coins appeared, so gravity has not slowed them
    // yet.
    if (body->velocity().y > 11.9f) ++burst;
  }
  EXPECT_EQ(burst, 20);

  // Without the meta layer a kill adds nothing and drops nothing.
  hub->LevelData()->IsBossLevel = false;
  TearDown();
  Build(/*meta=*/0);
  money()->CoinInGamePrefab = scene->templates().Find("Food_Apple");
  Frames(30);
  const int before = CoinsInArena();
  money()->SpawnMoneyEnemyDead(at);
  EXPECT_EQ(money()->MoneyEarnedOnLevel, 0);
  EXPECT_EQ(CoinsInArena(), before);
}

// Level 1 pays 1 + 100 = 101. The multiplier adds 2 x 101 = 202, which makes 303, and the report
// carries the 202 added and not the new total.
TEST_F(LevelMoney, TheMultiplierAddsTheLevelsMoneyTwiceMoreAndReportsIt) {
  Build(/*meta=*/1);
  Frames(30);
  core->FoodOnBase(true);  // level 1 pays 101
  const int balance = hub->Money();
  ASSERT_EQ(balance, 101);
  money()->MoneyMultOnRvWatched();
  EXPECT_EQ(hub->Money(), 101 * 3);
  EXPECT_EQ(Stored()["money"], 101 * 3);
  EXPECT_EQ(money()->MoneyEarnedOnLevel, 303);
  EXPECT_EQ(money()->MoneyEarnedOnLevelDisplayed, 303);
  auto income = Events("hard_currency_income");
  // The first entry is the win's own pay, the second the multiplier's.
  ASSERT_EQ(income.size(), 2u);
  EXPECT_EQ(income[1]["amount"], 202);
  EXPECT_EQ(income[1]["balance"], 303);
  EXPECT_EQ(income[1]["reason"], "rv_money_mult_watched");
}

// The folder starts without progress, so a balance of 0 means that nothing was added, and the log
// must hold no income entry either.
TEST_F(LevelMoney, ALossPaysNothing) {
  Build(/*meta=*/1);
  Frames(30);
  core->FoodOnBase(false);
  EXPECT_EQ(hub->WhoWin, WhoWin::Opponent);
  EXPECT_EQ(hub->Money(), 0);
  EXPECT_TRUE(Events("hard_currency_income").empty());
}

}  // namespace
