// The remote configuration is not ours: a level list from it that cannot serve the levels falls
// back to the shipped list, and every level still has an arena and comes to an end.
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/atomic_file.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/core/level_list_merge.h"
#include "game/core/level_settings_manager.h"
#include "game/level/game_core.h"
#include "game/services/remote_game_config.h"
#include "local_services.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

// Checks that a level configuration from a server can only change the game within what it can
// play. ApplyRemoteGameConfig lays a file over a RemoteGameConfig and returns the problems as text
// lines, and MergeLevelList turns the level text it carries into a usable list. The RemoteLevels
// fixture then builds a whole scene on such a text and plays it. Expected values mostly come from
// the shipped remote_config.json, so the tests follow that file when its levels are edited. In the
// fixture Build must run before Frames, because it creates the loop and the hub.
const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;

// Reports a load or parse failure without stopping the caller, since a fatal gtest assertion
// cannot be used in a function that returns a value. The list may then be empty, so a test that
// indexes it should assert its size first.
LevelSettingsListJSON Shipped() {
  std::string error;
  auto config = LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
  LevelSettingsListJSON list;
  EXPECT_TRUE(config &&
              LevelSettingsManager::ParseLevelsConfig(config->levels_config, list, &error))
      << error;
  return list;
}

// A member of the wrong type in the server's configuration is reported and ignored; the rest is
// used, and a file that cannot be read changes nothing.
TEST(ApplyRemoteGameConfig, ABadMemberIsIgnoredAndTheRestUsed) {
  test::TempDir dir;
  std::string error;
  const RemoteGameConfig shipped = *LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
  // One good member among three bad ones: a string for an integer, a number for a string, and
  // 1e300, which is valid JSON but fits no integer. Three problem lines are therefore expected,
  // with enable_traps still taken.
  ASSERT_TRUE(engine::WriteFileAtomic(
      dir / "remote.json",
      R"({"meta_enabled": "yes", "enable_traps": 1, "levels_config": 5, "other_param": 1e300})"));
  RemoteGameConfig config = shipped;
  const auto problems = ApplyRemoteGameConfig(dir / "remote.json", config);
  EXPECT_EQ(config.enable_traps, 1);
  EXPECT_EQ(config.meta_enabled, shipped.meta_enabled);
  EXPECT_EQ(config.levels_config, shipped.levels_config);
  EXPECT_EQ(config.shipped_levels_config, shipped.levels_config);
  // The lines are matched by position, and that is not the order in the file: other_param is
  // written last but reported first. The count is fatal because the next checks index up to 2.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("remote.json.other_param: number out of range"), std::string::npos);
  EXPECT_NE(problems[1].find("remote.json.meta_enabled: expected an integer"), std::string::npos);
  EXPECT_NE(problems[2].find("remote.json.levels_config: expected a string"), std::string::npos);

  // An empty file, JSON whose top level is not an object, and an object cut off after a good
  // member. Each gives exactly one line, and the cut-off one must not apply the member that came
  // before the break.
  for (const char* text : {"", "[1, 2]", "{\"meta_enabled\": 1"}) {
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "broken.json", text));
    RemoteGameConfig untouched = shipped;
    EXPECT_EQ(ApplyRemoteGameConfig(dir / "broken.json", untouched).size(), 1u) << text;
    EXPECT_EQ(untouched.meta_enabled, shipped.meta_enabled) << text;
    EXPECT_EQ(untouched.levels_config, shipped.levels_config) << text;
  }
}

TEST(MergeLevelList, WhatCannotServeTheMappingComesFromTheShippedList) {
  const LevelSettingsListJSON shipped = Shipped();
  // Record 1 is read from the shipped list here and from each merged list below.
  ASSERT_GE(shipped.levelSettings.size(), 3u);
  const int shippedItems = shipped.levelSettings[1].need_items_to_win;
  struct Case {
    const char* what;
    std::string text;
    std::size_t records;  // 0: as many as shipped
    const char* problem;  // in one of the reported lines
  };
  // Having records is not enough. Five records whose cycle parameters are both 5 are refused,
  // while three records with 3 and 1 are kept as they are. A cycle parameter of the wrong type
  // also brings the list back to the shipped length, not just that one number.
  const Case cases[] = {
      {"not JSON", "{\"levelSettings\": [", 0, "not valid JSON"},
      {"a string", "\"levels\"", 0, "expected an object"},
      {"no list", R"({"levels_cycle_start_at": 67})", 0, "levelSettings: missing"},
      {"an empty list", R"({"levelSettings": []})", 0, "levelSettings: missing, empty"},
      {"a short list", R"({"levelSettings": [{"level": 1}, {"level": 2}]})", 0,
       "cannot map every level"},
      {"a cycle that never steps back",
       R"({"levels_cycle_start_at": 5, "levels_cycle_start_from": 5,)"
       R"( "levelSettings": [{}, {}, {}, {}, {}]})",
       0, "cannot map every level"},
      {"a cycle parameter of the wrong type",
       R"({"levels_cycle_start_at": "67", "levelSettings": [{}, {}, {}]})", 0,
       "levels_config.levels_cycle_start_at: expected an integer"},
      {"a long list with its own cycle",
       R"({"levels_cycle_start_at": 3, "levels_cycle_start_from": 1,)"
       R"( "levelSettings": [{}, {}, {}]})",
       3, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const LevelSettingsListJSON list = MergeLevelList(c.text, shipped, &problems);
    // The rule for whatever comes in: the merged list can serve every level.
    EXPECT_TRUE(LevelListServesMapping(list)) << c.what;
    const std::size_t records = c.records ? c.records : shipped.levelSettings.size();
    EXPECT_EQ(list.levelSettings.size(), records) << c.what;
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    // A null problem asks for silence: a usable list with fewer records than the shipped one must
    // not be reported.
    if (c.problem) {
      EXPECT_NE(all.find(c.problem), std::string::npos) << c.what << ":\n" << all;
    } else {
      EXPECT_TRUE(problems.empty()) << c.what << ":\n" << all;
    }
    // Records the remote list did not touch are the shipped ones.
    EXPECT_EQ(list.levelSettings[1].location, shipped.levelSettings[1].location) << c.what;
    EXPECT_EQ(list.levelSettings[1].need_items_to_win, shippedItems) << c.what;
  }
}

TEST(MergeLevelList, ARecordKeepsItsGoodMembersAndTakesTheShippedValueForTheRest) {
  const LevelSettingsListJSON shipped = Shipped();
  // The first record mixes a good location with two members of the wrong type; the second has
  // numbers of the right type but out of range, and a number inside the power-up list.
  const std::string text = R"({"levelSettings": [
      {"need_items_to_win": "two", "location": "Arena_Ring", "boxes_on_off": 3},
      {"need_items_to_win": 1000000, "opponents_spawn_timer_min": 0,
       "opponents_spawn_timer_max": -4, "opponents_hp_mult": 1e30, "power_ups_types": [1]}]})";
  std::vector<std::string> problems;
  const LevelSettingsListJSON list = MergeLevelList(text, shipped, &problems);
  ASSERT_EQ(list.levelSettings.size(), shipped.levelSettings.size());  // the cycle needs them
  const auto& first = list.levelSettings[0];
  EXPECT_EQ(first.location, "Arena_Ring");
  EXPECT_EQ(first.need_items_to_win, shipped.levelSettings[0].need_items_to_win);
  EXPECT_EQ(first.boxes_on_off, shipped.levelSettings[0].boxes_on_off);
  const auto& second = list.levelSettings[1];
  // A number out of range is not treated like a wrong type: 1000000 must come out as 10, whatever
  // the shipped record says.
  EXPECT_EQ(second.need_items_to_win, 10);  // winnable
  // The 0 sent as minimum must be raised to at least 0.1, and the maximum of -4 is compared with
  // that corrected minimum, so the pair stays in order.
  EXPECT_GE(second.opponents_spawn_timer_min, 0.1f);
  EXPECT_GE(second.opponents_spawn_timer_max, second.opponents_spawn_timer_min);
  EXPECT_LE(second.opponents_hp_mult, 100.0f);
  // Compares the contents; the check after it compares the pointers, so the two lists must be
  // equal but separate objects.
  EXPECT_EQ(*second.power_ups_types, *shipped.levelSettings[1].power_ups_types);
  // The shipped list itself is never changed through a shared power-up list.
  EXPECT_NE(second.power_ups_types, shipped.levelSettings[1].power_ups_types);
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  for (const char* member :
       {"[0].need_items_to_win: expected an integer", "[0].boxes_on_off: expected a boolean",
        "[1].need_items_to_win: 1000000 is out of range", "[1].power_ups_types[0]"}) {
    EXPECT_NE(all.find(member), std::string::npos) << member << "\n" << all;
  }
}

// The game on a remote list: services as installed for a run, the shipped list beside it.
struct RemoteLevels : ::testing::Test {
  test::TempDir dir;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  GameData* hub = nullptr;
  GameCore* core = nullptr;
  // Uses dir, so it must stay declared after it: members are initialised in order of declaration.
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>(dir / "events.log");

  // Starts from the shipped configuration and replaces only the level text and the meta switch.
  // With the meta layer off, play begins without a press on the start screen.
  void Build(const std::string& remoteLevels, int level = 1) {
    std::string error;
    RemoteGameConfig config = *LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
    config.meta_enabled = 0;
    config.levels_config = remoteLevels;
    // The clock handed to the services stands at 0 for the whole test.
    test::InstallLocalServices(
        dir.path(), log, config, [] { return 0.0; }, 0);
    scene = std::make_unique<engine::Scene>(5);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    auto parts = BuildGameScene(*scene, {kAssets});
    hub = parts.data;
    core = parts.core;
    // Set before the first frame runs; a test may still set another level after Build, as long as
    // it does so before calling Frames.
    hub->SetLevel(level);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop->RunFrame(1.0 / 60.0);
  }
  // The scene goes first, so its objects are destroyed while the services are still installed.
  void TearDown() override {
    scene.reset();
    test::UninstallServices(dir.path());
  }
};

TEST_F(RemoteLevels, AnUnknownArenaPlaysTheShippedArenaOfItsIndex) {
  const LevelSettingsListJSON shipped = Shipped();
  // Three records with a valid cycle of their own, so the list is kept and only the arena has to
  // fall back. The locations fail in two ways, an unknown name and a wrong type; the test plays
  // the first.
  Build(R"({"levels_cycle_start_at": 3, "levels_cycle_start_from": 1,
            "levelSettings": [{"location": "Arena_Nowhere"}, {"location": 5}, {}]})");
  Frames(60);
  ASSERT_NE(core->levelRoot(), nullptr);
  const engine::Template* arena = hub->LevelSettingsManager->CurrentLevelPrefab();
  ASSERT_NE(arena, nullptr);
  // Level 1 is record 0: levels count from 1, records from 0.
  EXPECT_EQ(arena->name, shipped.levelSettings[0].location);
  // Falling back to another arena must not count as a second attempt.
  EXPECT_EQ(hub->userData.attempt, 1);
  // An unreadable log becomes an empty text, so the search below fails instead of the read.
  const std::string events = engine::ReadWholeFile(dir / "events.log").value_or("");
  EXPECT_NE(events.find("\"level\":1"), std::string::npos) << events;
}

// At the top of the stored range a win keeps the level and the pay inside an int.
TEST_F(RemoteLevels, AWinAtTheTopOfTheRangeStaysInRange) {
  Build("");
  // One below the limit, so any pay of 2 or more would pass it.
  hub->userData.money = UserData::kMaxCount - 1;
  hub->SetLevel(UserData::kMaxCount);
  Frames(30);
  core->LevelWin();
  // The win would otherwise move on to kMaxCount + 1.
  EXPECT_EQ(hub->Level(), UserData::kMaxCount);
  EXPECT_LE(hub->Money(), UserData::kMaxCount);
  // Together with the check above this allows two results: kMaxCount if the level paid anything,
  // kMaxCount - 1 if it paid nothing.
  EXPECT_GE(hub->Money(), UserData::kMaxCount - 1);
}

}  // namespace
