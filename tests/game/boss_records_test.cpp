// Boss records in the level list: the shipped rhythm and health, and a record whose boss cannot
// be found, on the shipped game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "game/content/boss_templates.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/level/game_core.h"
#include "game/services/remote_game_config.h"
#include "game/stickmen/humanoid.h"
#include "local_services.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;

RemoteGameConfig Shipped() {
  std::string error;
  auto remote = LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
  EXPECT_TRUE(remote) << error;
  return remote ? *remote : RemoteGameConfig{};
}

TEST(BossRecords, EveryTenthShippedLevelIsABossOfGrowingHealthThatExists) {
  const auto list = engine::Json::parse(Shipped().levels_config);
  std::set<std::string> known;
  for (const BossLook& b : ShippedBosses()) known.insert(b.name);
  std::set<std::string> used;
  float lastHealth = 0;
  int bosses = 0;
  for (const auto& r : list["levelSettings"]) {
    const int level = r["level"];
    const bool boss = r.value("is_boss_level", false);
    EXPECT_EQ(boss, level % 10 == 0) << "level " << level;
    if (!boss) continue;
    ++bosses;
    const std::string type = r["boss_type"];
    EXPECT_TRUE(known.count(type)) << "level " << level << " names " << type;
    used.insert(type);
    const float health = r["boss_health"];
    EXPECT_GT(health, lastHealth) << "level " << level;
    lastHealth = health;
  }
  EXPECT_EQ(bosses, 6);
  EXPECT_EQ(used, known) << "every boss is met in the list";
}

// From the level where every boss gets the same health on, the bosses come back in the list's
// arenas; stronger than the list's last boss, they outlasted the level's time limit.
TEST(BossRecords, TheLateBossIsNoStrongerThanTheListsStrongest) {
  const auto list = engine::Json::parse(Shipped().levels_config);
  float strongest = 0;
  for (const auto& r : list["levelSettings"]) {
    if (r.value("is_boss_level", false))
      strongest = std::max(strongest, r["boss_health"].get<float>());
  }
  ASSERT_GT(strongest, 0);
  EXPECT_LE(static_cast<float>(GameData{}.bossHealthUnleashedAllPu), strongest);
}

struct BossRecordLevel : ::testing::Test {
  test::TempDir dir;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  GameData* hub = nullptr;

  // The shipped game with level 1 turned into a boss level naming `bossType`.
  void Build(const std::string& bossType, bool withoutBosses) {
    RemoteGameConfig remote = Shipped();
    auto list = engine::Json::parse(remote.levels_config);
    list["levelSettings"][0]["is_boss_level"] = true;
    list["levelSettings"][0]["boss_type"] = bossType;
    remote.levels_config = list.dump();
    test::InstallLocalServices(dir.path(), std::make_shared<EventLog>(), remote,
                               [] { return 0.0; });
    scene = std::make_unique<engine::Scene>(4);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    hub = BuildGameScene(*scene, {kAssets}).data;
    if (withoutBosses) hub->BossPrefabs.clear();
  }
  void TearDown() override {
    scene.reset();
    test::UninstallServices(dir.path());
    std::filesystem::remove_all(dir / "data");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop->RunFrame(1.0 / 60.0);
  }
};

TEST_F(BossRecordLevel, AKnownBossIsSpawnedWithTheLevelsHealth) {
  Build("Quake", false);
  Frames(3);
  LevelData* level = hub->LevelData();
  ASSERT_TRUE(level->IsBossLevel);
  ASSERT_NE(level->Boss.get(), nullptr);
  EXPECT_EQ(level->BossPrefab->name, "Quake");
  EXPECT_EQ(level->Boss->gameObject().name(), "Quake");
  // The record's 1000, and 30 for each of the player's attack levels (1 on a fresh install).
  EXPECT_FLOAT_EQ(level->Boss->startHp, 1030);
}

TEST_F(BossRecordLevel, AnUnknownBossFallsBackToTheFirstTemplate) {
  Build("NoSuchBoss", false);
  Frames(3);
  LevelData* level = hub->LevelData();
  ASSERT_TRUE(level->IsBossLevel);
  ASSERT_NE(level->BossPrefab, nullptr);
  EXPECT_EQ(level->BossPrefab, hub->BossPrefabs.front());
  EXPECT_NE(level->Boss.get(), nullptr);
}

TEST_F(BossRecordLevel, WithoutAnyBossTemplateTheLevelIsPlayedForFood) {
  Build("NoSuchBoss", true);
  Frames(60);
  LevelData* level = hub->LevelData();
  EXPECT_FALSE(level->IsBossLevel);
  EXPECT_EQ(level->Boss.get(), nullptr);
  // A level that can end: food is called and the opponents come.
  EXPECT_NE(level->CurrentFood(), nullptr);
  EXPECT_FALSE(level->Opponents.empty());
}

}  // namespace
