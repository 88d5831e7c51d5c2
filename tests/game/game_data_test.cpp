/*
 * Checks how stored progress, cheats and level records decide what a level plays like. Each test
 * gets its own folder and local services, and Build makes a scene with a GameData whose settings
 * manager is linked by hand. No frame is run here, so a test sees only the outcome of Build and of
 * its direct calls. A progress file the hub should find must therefore be written before Build.
 * Progress is judged both through the hub's getters and through the JSON on disk.
 */
#include "game/core/game_data.h"

#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "game/core/level_settings_manager.h"
#include "game/services/local_publisher.h"
#include "game/services/velmor_imp.h"
#include "local_services.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

// A list of `count` records; record i is made for level i + 1 and names arena "A<i>".
std::string LevelsConfig(int count) {
  // Level 67 starts over from level 7, so one turn of the cycle covers the sixty levels 7 to 66.
  engine::Json list = {{"levels_cycle_start_at", 67}, {"levels_cycle_start_from", 7}};
  engine::Json records = engine::Json::array();
  for (int i = 0; i < count; ++i) {
    // The need runs 1, 2, 3, 1 and so on, so a need of 4 can only come from an override. The two
    // flags and the 0.5 multiplier also differ from what level 67 is expected to give.
    records.push_back({{"level", i + 1},
                       {"need_items_to_win", 1 + i % 3},
                       {"location", "A" + std::to_string(i)},
                       {"boss_type", "B" + std::to_string(i)},
                       {"opponents_wait_for_player_to_shoot", true},
                       {"power_ups_on_off", false},
                       {"opponents_hp_mult", 0.5}});
  }
  list["levelSettings"] = records;
  return list.dump();
}

struct GameDataTest : ::testing::Test {
  test::TempDir dir;
  RemoteGameConfig remote;
  std::unique_ptr<engine::Scene> scene;

  void InstallServices() {
    test::InstallLocalServices(dir.path(), std::make_shared<EventLog>(), remote,
                               [] { return 10.0; });
  }
  // A scene with the hub and the settings manager, as the game scene has them.
  GameData* Build(int records = 66) {
    // The list must be in `remote` before the services are installed with it.
    remote.levels_config = LevelsConfig(records);
    InstallServices();
    scene = std::make_unique<engine::Scene>();
    scene->MakeCurrent();
    // The scope stays open until Build returns, so the hub already has its manager when the scope
    // closes.
    engine::Scene::ConstructionScope build(*scene);
    auto* hub = scene->CreateObject("GameData")->AddComponent<GameData>();
    hub->LevelSettingsManager =
        scene->CreateObject("LevelSettings")->AddComponent<LevelSettingsManager>();
    return hub;
  }
  void TearDown() override {
    // The scene goes first so that none of its components outlives the services.
    scene.reset();
    test::UninstallServices(dir.path());
  }
  // Reads the file anew on each call, so a comparison sees what is on disk and not the hub's copy
  // in memory.
  engine::Json StoredProgress() {
    return engine::Json::parse(engine::ReadWholeFile(dir / "data/USER_DATA.json").value());
  }
};

// The whole object is compared, so a missing or an additional key fails as well as a wrong value.
TEST_F(GameDataTest, FreshInstallStoresTheExactDefaults) {
  GameData* hub = Build();
  EXPECT_EQ(StoredProgress(), engine::Json::parse(R"({"dataVersion": 1, "level": 1, "zone": 1,
      "bestScore": 0, "attempt": 0, "money": 0, "sound": true, "vibration": true,
      "attackLvl": 1, "healthLvl": 1})"));
  EXPECT_EQ(hub->Level(), 1);
  EXPECT_EQ(hub->PlayerAttackLvl(), 1);
}

// Moving from version 0 keeps level 9 and 40 money, but the stored 5 and 4 for attack and health
// are dropped for 1, and the file is rewritten as version 1.
TEST_F(GameDataTest, VersionZeroRecordKeepsUpgradeLevelsAtOne) {
  std::filesystem::create_directories(dir / "data");
  ASSERT_TRUE(engine::WriteFileAtomic(
      dir / "data/USER_DATA.json",
      R"({"dataVersion": 0, "level": 9, "money": 40, "attackLvl": 5, "healthLvl": 4})"));
  GameData* hub = Build();
  EXPECT_EQ(hub->Level(), 9);
  EXPECT_EQ(hub->Money(), 40);
  EXPECT_EQ(hub->PlayerAttackLvl(), 1);
  EXPECT_EQ(hub->PlayerHealhLvl(), 1);
  EXPECT_EQ(StoredProgress()["dataVersion"], 1);
}

// The text breaks off in the middle of a key. It must survive unchanged under the .bad name while
// a fresh record takes its place.
TEST_F(GameDataTest, DamagedProgressIsKeptAsideAndPlayStartsFromDefaults) {
  std::filesystem::create_directories(dir / "data");
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "data/USER_DATA.json", R"({"level": 12, "mon)"));
  GameData* hub = Build();
  EXPECT_EQ(hub->Level(), 1);
  EXPECT_EQ(engine::ReadWholeFile(dir / "data/USER_DATA.json.bad").value(),
            R"({"level": 12, "mon)");
  EXPECT_EQ(StoredProgress()["level"], 1);
}

// No frame runs and no save is asked for between a setter and the read, so the setter itself has
// to write.
TEST_F(GameDataTest, EverySetterStoresAtOnce) {
  GameData* hub = Build();
  hub->SetMoney(25);
  EXPECT_EQ(StoredProgress()["money"], 25);
  hub->SetLevel(3);
  EXPECT_EQ(StoredProgress()["level"], 3);
}

// The cheat only changes what Level() returns: 40 while it is on, with userData.level still 5, and
// 5 again once it is off.
TEST_F(GameDataTest, TheCheatLevelNumberIsReadWhileOnAndTheStoredProgressStaysAsItWas) {
  GameData* hub = Build();
  hub->SetLevel(5);
  hub->SetMoney(30);
  const engine::Json before = StoredProgress();
  hub->LevelNumber = 40;
  hub->CheatLevelNumberEnable = true;
  EXPECT_EQ(hub->Level(), 40);
  EXPECT_EQ(hub->userData.level, 5);
  EXPECT_EQ(hub->Money(), 30);
  EXPECT_EQ(StoredProgress(), before);
  hub->CheatLevelNumberEnable = false;
  EXPECT_EQ(hub->Level(), 5);
}

TEST_F(GameDataTest, TheCheatArenaWinsOverTheRemoteListAndAnUnknownOneIsIgnored) {
  GameData* hub = Build(3);
  engine::TemplateRegistry& templates = scene->templates();
  for (const char* name : {"A0", "A1", "A2"}) {
    templates.Add(name, [](engine::Scene& s) { return s.CreateObject("Arena"); });
    hub->levelPrefabs.push_back(templates.Find(name));
  }
  // The manager gets the same three templates as the hub, so one expected index serves with the
  // remote list on or off.
  hub->LevelSettingsManager->LevelsDataBase = hub->levelPrefabs;
  hub->SetLevel(1);
  ASSERT_EQ(hub->CurrentLevelPrefab(), hub->levelPrefabs[0]);  // the record's "A0"
  hub->CheatLevelTypeEnable = true;
  for (const bool fromRemote : {true, false}) {
    hub->IsLoadingFromRemote = fromRemote;
    // LevelType counts from 1, so 3 picks index 2. With three templates 0, 4 and -1 are out of
    // range and leave level 1's own arena, index 0.
    hub->LevelType = 3;
    EXPECT_EQ(hub->CurrentLevelPrefab(), hub->levelPrefabs[2]) << fromRemote;
    for (const int outside : {0, 4, -1}) {
      hub->LevelType = outside;
      EXPECT_EQ(hub->CurrentLevelPrefab(), hub->levelPrefabs[0]) << fromRemote << " " << outside;
    }
  }
}

TEST(GameDataTables, TemplateIndexCyclesAndShiftsFromTheUnlockLevel) {
  struct Case {
    int level, index;
  };
  // The indices from 67 on fit ((level - 1) % 66 + 6) % 66: level 67 gives 0 + 6 = 6, level 126
  // gives 59 + 6 = 65, and level 127 gives 66, which wraps to 0.
  for (Case c : {Case{1, 0}, Case{66, 65}, Case{67, 6}, Case{126, 65}, Case{127, 0}}) {
    EXPECT_EQ(LevelTemplateIndex(c.level, 66, 67), c.index) << c.level;
  }
  // With no templates there is no valid index, and -1 says so.
  EXPECT_EQ(LevelTemplateIndex(5, 0, 67), -1);
}

TEST_F(GameDataTest, NeedToWinAndOpponentDelayFollowTheLevel) {
  GameData* hub = Build();
  // Remote mode would take the need from the level's record instead of the local table.
  hub->IsLoadingFromRemote = false;
  struct Case {
    int level, need;
    float delay;
  };
  // The delay is 2.5 s less 0.5 s for each level after the first, so level 4 gives 1.0, and it
  // stays at 0 from level 6 on. The need grows every second level and stops at 3.
  for (Case c : {Case{1, 1, 2.5f}, Case{2, 1, 2.0f}, Case{3, 2, 1.5f}, Case{4, 2, 1.0f},
                 Case{5, 3, 0.5f}, Case{6, 3, 0.0f}, Case{40, 3, 0.0f}}) {
    hub->SetLevel(c.level);
    hub->CalculateNeedFoodToWin();
    hub->CalculateSpawnDelayForOpponent();
    EXPECT_EQ(hub->NeedFoodToWin(), c.need) << c.level;
    EXPECT_FLOAT_EQ(hub->CurrentSpawnDelayForOpponent(), c.delay) << c.level;
  }
}

TEST_F(GameDataTest, RemoteRecordsFollowTheLevelWithLateOverrides) {
  GameData* hub = Build(66);
  auto* manager = hub->LevelSettingsManager.get();
  ASSERT_EQ(manager->JSON_SAVE_FILE.levelSettings.size(), 66u);

  hub->SetLevel(66);
  auto r66 = manager->CurrentLevelSettingJSON();
  EXPECT_EQ(r66.level, 66);
  EXPECT_EQ(r66.location, "A65");
  EXPECT_TRUE(r66.opponents_wait_for_player_to_shoot);

  // Past the 66 records the gameplay values wrap to the first one, while arena and boss follow the
  // separate cycle that begins at level 7.
  hub->SetLevel(67);
  auto r67 = manager->CurrentLevelSettingJSON();
  EXPECT_EQ(r67.level, 1);        // gameplay values of the first record...
  EXPECT_EQ(r67.location, "A6");  // ... on the arena and boss of level 7
  EXPECT_EQ(r67.boss_type, "B6");
  EXPECT_EQ(r67.need_items_to_win, 4);
  EXPECT_TRUE(r67.power_ups_on_off);
  EXPECT_FALSE(r67.opponents_wait_for_player_to_shoot);
  EXPECT_FLOAT_EQ(r67.opponents_hp_mult, 1);
  EXPECT_EQ(hub->NeedFoodToWin(), 4);  // remote mode reads the record

  // (127 - 1) % 66 is 60, the record of level 61. The arena has made one full turn of sixty levels
  // since 67, so it is A6 again.
  hub->SetLevel(127);
  auto r127 = manager->CurrentLevelSettingJSON();
  EXPECT_EQ(r127.level, 61);
  EXPECT_EQ(r127.location, "A6");
}

TEST_F(GameDataTest, CopiesOfTheCurrentRecordShareOnlyThePowerUpList) {
  GameData* hub = Build(66);
  auto* manager = hub->LevelSettingsManager.get();
  auto copy = manager->CurrentLevelSettingJSON();
  copy.need_items_to_win = 99;
  // The config names no power-ups, so the list starts empty and the single entry seen below is
  // this one, reached through a shared pointer.
  copy.power_ups_types->push_back("Bomb");
  auto again = manager->CurrentLevelSettingJSON();
  EXPECT_NE(again.need_items_to_win, 99);
  EXPECT_EQ(again.power_ups_types->size(), 1u);
}

TEST_F(GameDataTest, UnusableLevelListsAreRefusedWithAReason) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // One case each for no text, no records, fewer than 66 records and a wrongly typed field, whose
  // error must give the path down to the index.
  const Case cases[] = {
      {"", "empty"},
      {"{\"levelSettings\": []}", "no level"},
      {LevelsConfig(20), "needs 66"},
      {"{\"levelSettings\": [{\"level\": \"one\"}]}", "levels_config.levelSettings[0].level"},
  };
  for (const Case& c : cases) {
    LevelSettingsListJSON out;
    std::string error;
    EXPECT_FALSE(LevelSettingsManager::ParseLevelsConfig(c.text, out, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// The expected values imply a timer of 1, and the hit is ready at the full charge but not at a
// quarter of it.
TEST_F(GameDataTest, SuperHitProgressIsTheChargeOverItsTimer) {
  GameData* hub = Build();
  hub->GainSuperHitValue = 1;
  EXPECT_FLOAT_EQ(hub->GainSuperHitProgress(), 1);
  EXPECT_TRUE(hub->SuperHitReady());
  hub->GainSuperHitValue = 0.25f;
  EXPECT_FLOAT_EQ(hub->GainSuperHitProgress(), 0.25f);
  EXPECT_FALSE(hub->SuperHitReady());
}

}  // namespace
