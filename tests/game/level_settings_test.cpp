/*
 * Covers the way from configuration text to the records a level plays with. LoadRemoteGameConfig
 * hands the levels configuration on as text, ParseRecord turns that text into a list of records,
 * and MapLevel picks which records a level number uses. Mend, run after parsing, pulls
 * out-of-range counts back and reports them. The tests share no state, and the one that needs
 * files writes them to a folder of its own.
 */
#include "game/core/level_settings.h"

#include <gtest/gtest.h>

#include "engine/core/json_record.h"
#include "engine/platform/atomic_file.h"
#include "game/services/remote_game_config.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

TEST(LevelSettings, LevelMapsToGameplayAndArenaRecords) {
  struct Case {
    int count, level, gameplay, arena;
  };
  // Gameplay records simply wrap, with index (level - 1) % count, while arenas repeat only levels
  // 7 to 66: from level 67 on, the 60-level cycle is taken off until the level is below 67. Level
  // 127 of 66 records gives gameplay 126 % 66 = 60 and arena level 127 - 120 = 7, index 6.
  const Case cases[] = {
      {66, 1, 0, 0},    {66, 66, 65, 65}, {66, 67, 0, 6},    {66, 126, 59, 65},
      {66, 127, 60, 6}, {70, 68, 67, 7},  {66, 186, 53, 65}, {66, 187, 54, 6},
  };
  for (const Case& c : cases) {
    // MapLevel takes the level before the count, the reverse of the table's order.
    auto r = MapLevel(c.level, c.count, 67, 7);
    ASSERT_TRUE(r.valid) << c.level;
    EXPECT_EQ(r.indices.gameplay, c.gameplay) << c.count << " records, level " << c.level;
    EXPECT_EQ(r.indices.arena, c.arena) << c.count << " records, level " << c.level;
  }
}

TEST(LevelSettings, ListsThatCannotBeMappedSaySo) {
  EXPECT_FALSE(MapLevel(1, 0, 67, 7).valid);     // empty list
  EXPECT_FALSE(MapLevel(70, 66, 67, 67).valid);  // the cycle never steps back
  // Level 30 lies before the cycle, so it needs arena index 29, which 20 records do not have.
  EXPECT_FALSE(MapLevel(30, 20, 67, 7).valid);   // fewer records than the cycle needs
  EXPECT_TRUE(MapLevel(15, 20, 67, 7).valid);    // ... fine while the level stays inside
}

TEST(LevelSettings, CloneCopiesFieldsButSharesThePowerUpList) {
  LevelSettingsJSON a;
  a.power_ups_types->push_back("SizeMult");
  LevelSettingsJSON b = a.Clone();
  b.need_items_to_win = 9;
  // Clone copies the pointer to the list, so this push shows up in a as well; the plain number set
  // above does not.
  b.power_ups_types->push_back("Bomb");
  EXPECT_EQ(a.need_items_to_win, 1);
  EXPECT_EQ(a.power_ups_types->size(), 2u);
}

TEST(LevelSettings, ListParsesFromLevelsConfigText) {
  const char* text =
      R"({"dataVersion": 0, "levels_cycle_start_at": 67, "levels_cycle_start_from": 7,
    "levelSettings": [
      {"level": 1, "need_items_to_win": 1, "location": "Arena_Meadow", "power_ups_types": ["Clones", "Clones", "Bomb"]},
      {"level": 2, "need_items_to_win": 2, "is_boss_level": true, "boss_type": "Boss_Big", "boss_health": 1500.5}
    ]})";
  auto list = engine::ParseRecord<LevelSettingsListJSON>(text, "levels_config");
  ASSERT_EQ(list.levelSettings.size(), 2u);
  EXPECT_EQ(list.levelSettings[0].location, "Arena_Meadow");
  EXPECT_EQ(*list.levelSettings[0].power_ups_types,
            (std::vector<std::string>{"Clones", "Clones", "Bomb"}));
  // A record that leaves the list out still gets an empty one, not a null pointer.
  EXPECT_TRUE(list.levelSettings[1].power_ups_types->empty());
  EXPECT_FLOAT_EQ(list.levelSettings[1].boss_health, 1500.5f);
  EXPECT_EQ(list.levelSettings[1].location, "NULL");  // default kept
  // Two records never share a list unless one is a clone of the other.
  EXPECT_NE(list.levelSettings[0].power_ups_types, list.levelSettings[1].power_ups_types);
}

TEST(LevelSettings, VariantCountsAreReadAndOutOfRangeOnesReportedAndClamped) {
  const char* text = R"({"level": 3, "doctor_every": 6, "archer_every": -2,
    "super_speed_every": 500})";
  auto r = engine::ParseRecord<LevelSettingsJSON>(text, "levels_config.levelSettings[2]");
  // Mend changes the record in place and returns one message for each value it had to clamp, here
  // -2 to 0 and 500 to 100.
  const std::vector<std::string> problems = r.Mend("levels_config.levelSettings[2]");
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("levelSettings[2].archer_every: -2"), std::string::npos)
      << problems[0];
  EXPECT_NE(problems[1].find("super_speed_every: 500"), std::string::npos) << problems[1];
  EXPECT_EQ(r.doctor_every, 6);
  EXPECT_EQ(r.archer_every, 0);
  EXPECT_EQ(r.super_speed_every, 100);
  // A record without the fields has no variants.
  auto plain = engine::ParseRecord<LevelSettingsJSON>(R"({"level": 1})", "r");
  EXPECT_EQ(plain.archer_every, 0);
  EXPECT_EQ(plain.super_speed_every, 0);
  EXPECT_TRUE(plain.Mend("r").empty());
}

TEST(RemoteGameConfig, ReadsTextOrObjectLevelsConfigAndNamesBadMembers) {
  test::TempDir dir;
  ASSERT_TRUE(engine::WriteFileAtomic(
      dir / "a.json",
      R"({"meta_enabled": 1, "levels_config": {"levelSettings": [{"level": 1}]}})"));
  // Here levels_config is a string holding escaped JSON; in a.json it is a nested object, and both
  // forms must load.
  ASSERT_TRUE(engine::WriteFileAtomic(
      dir / "b.json", R"({"rewarded_power_up": 1, "levels_config": "{\"levelSettings\": []}"})"));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "c.json", R"({"meta_enabled": "yes"})"));
  std::string error;
  auto a = LoadRemoteGameConfig(dir / "a.json", &error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(a->meta_enabled, 1);
  EXPECT_EQ(engine::ParseRecord<LevelSettingsListJSON>(a->levels_config).levelSettings.size(), 1u);
  auto b = LoadRemoteGameConfig(dir / "b.json", &error);
  ASSERT_TRUE(b) << error;
  EXPECT_EQ(b->rewarded_power_up, 1);
  EXPECT_FALSE(LoadRemoteGameConfig(dir / "c.json", &error));
  EXPECT_NE(error.find("meta_enabled"), std::string::npos) << error;
  EXPECT_FALSE(LoadRemoteGameConfig(dir / "missing.json", &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos);
}

}  // namespace
