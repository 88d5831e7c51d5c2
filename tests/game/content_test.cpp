/*
 * Checks the game's data as it lies in the assets folder, without building a scene. The arena
 * files are loaded and validated one by one, and their names then serve as the set that the level
 * list may refer to. That list travels as text inside the remote config, so it is parsed in two
 * stages, the config first. A small arena built by hand tests the validator itself, first without
 * problems and then with two.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/json_record.h"
#include "game/content/arena_description.h"
#include "game/core/level_settings.h"
#include "game/core/level_settings_manager.h"
#include "game/services/remote_game_config.h"

using namespace game;

namespace {

const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;

// A file that does not load fails the calling test and is left out, so the rest are still checked.
// The order is that of the directory, which is unspecified.
std::vector<ArenaDescription> ShippedArenas() {
  std::vector<ArenaDescription> out;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "arenas")) {
    if (entry.path().extension() != ".json") continue;
    std::string error;
    auto arena = LoadArenaDescription(entry.path(), &error);
    EXPECT_TRUE(arena) << error;
    if (arena) out.push_back(*arena);
  }
  return out;
}

TEST(ShippedContent, EveryArenaIsCompleteAndSound) {
  auto arenas = ShippedArenas();
  EXPECT_GE(arenas.size(), 10u);
  std::set<std::string> names;
  for (const auto& a : arenas) {
    for (const auto& problem : ValidateArena(a)) ADD_FAILURE() << problem;
    EXPECT_TRUE(names.insert(a.name).second) << "two arenas named " << a.name;
    EXPECT_FALSE(a.powerUpSpawnPoints.empty()) << a.name;
  }
}

TEST(ShippedContent, LevelListNamesShippedArenasAndRisesGently) {
  std::string error;
  auto config = LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
  ASSERT_TRUE(config) << error;
  LevelSettingsListJSON list;
  ASSERT_TRUE(LevelSettingsManager::ParseLevelsConfig(config->levels_config, list, &error))
      << error;
  ASSERT_GE(list.levelSettings.size(), 66u);

  std::set<std::string> arenas;
  for (const auto& a : ShippedArenas()) arenas.insert(a.name);
  // The need may stay level but not drop: 1, 1, 2 passes, 2, 1 fails.
  int previousNeed = 0;
  for (const auto& r : list.levelSettings) {
    EXPECT_TRUE(arenas.count(r.location)) << "level " << r.level << " names " << r.location;
    EXPECT_GE(r.need_items_to_win, previousNeed) << "level " << r.level;
    previousNeed = r.need_items_to_win;
    EXPECT_LE(r.opponents_spawn_timer_min, r.opponents_spawn_timer_max) << r.level;
    EXPECT_LE(r.power_ups_spawn_timer_min, r.power_ups_spawn_timer_max) << r.level;
  }
  // The first levels are short and easy: one item, no boxes or power-ups, the player shoots first.
  const auto& first = list.levelSettings.front();
  EXPECT_EQ(first.need_items_to_win, 1);
  EXPECT_FALSE(first.boxes_on_off);
  EXPECT_FALSE(first.power_ups_on_off);
  EXPECT_TRUE(first.opponents_wait_for_player_to_shoot);
  EXPECT_EQ(config->meta_enabled, 1);
  EXPECT_EQ(config->enable_cheat_panel, 0);
}

TEST(ArenaValidation, FindsPartsOffTheFloorAndAKillVolumeAbove) {
  ArenaDescription a;
  a.name = "Broken";
  // Centre and size: the floor's top is at y = -0.5 + 0.5 = 0, and it reaches from -5 to 5 in x
  // and -10 to 10 in z, so the parts placed below stand on it.
  a.floors.push_back({{0, -0.5f, 0}, {10, 1, 20}, 0, 0});
  a.playerSlingshot.position = {0, 0, -8};
  a.opponentSlingshot.position = {0, 0, 8};
  a.playerBase.position = {3, 0, -5};
  a.opponentBase.position = {-3, 0, 5};
  a.foodPortals = {{0, 0, 0}};
  a.killVolume = {{0, -10, 0}, {60, 2, 60}, 0, 0};
  EXPECT_TRUE(ValidateArena(a).empty());

  // z = 30 lies beyond the floor's edge at 10. The arena had no problems before, so the two found
  // now come from these two changes, the portal's first.
  a.foodPortals = {{0, 0, 30}};
  a.killVolume.position.y = 2;
  auto problems = ValidateArena(a);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("food portal at (0.0, 0.0, 30.0) is off the floor"),
            std::string::npos);
  EXPECT_NE(problems[1].find("kill volume is not below"), std::string::npos);
}

}  // namespace
