/*
 * Drives SettingsUtils against real files in a temporary folder, checking what lands on disk as
 * well as what the calls return. Records go under the "data" subfolder as one JSON file per key,
 * while preferences are a separate store read back by name. The damage tests write raw text behind
 * the class's back, load it, and look for the original under a ".bad" name. Constructing a
 * SettingsUtils also clears leftover temporaries, so files meant for that sweep must exist before
 * the object does.
 */
#include "game/services/settings_utils.h"

#include <gtest/gtest.h>

#include "game/core/user_data.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

struct SettingsUtilsTest : ::testing::Test {
  test::TempDir dir;
  // Declared after dir because members are built in declaration order and this one takes its path.
  SettingsUtils storage{engine::DataFolder(dir.path())};

  // The "<missing>" fallback turns an absent file into an ordinary mismatch in the comparisons,
  // with no empty optional to dereference.
  std::string Stored(const std::string& name) {
    return engine::ReadWholeFile(dir / ("data/" + name)).value_or("<missing>");
  }
  // Writes the text as given, so a test can plant content that Save would not produce. The folder
  // is created here because a test may call this before any Save. A failed ASSERT returns from
  // this helper only, and the calling test runs on.
  void Store(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir / "data");
    ASSERT_TRUE(engine::WriteFileAtomic(dir / ("data/" + name), text));
  }
};

TEST_F(SettingsUtilsTest, RecordGoesToKeyDotJsonInTheDataFolder) {
  UserData u;
  u.level = 4;
  u.money = 30;
  ASSERT_TRUE(storage.Save(UserData::USER_DATA_KEY, u));
  // Parsing the file itself pins the member names on disk; a save and load round trip alone would
  // still pass if both sides were renamed.
  auto j = engine::Json::parse(Stored("USER_DATA.json"));
  EXPECT_EQ(j["level"], 4);
  EXPECT_EQ(j["money"], 30);
  // The test leaves sound unset, so this shows that defaults are written out too.
  EXPECT_EQ(j["sound"], true);
  auto back = storage.Load<UserData>("USER_DATA");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->level, 4);
}

TEST_F(SettingsUtilsTest, MissingRecordReadsAsNone) {
  EXPECT_FALSE(storage.Load<UserData>("USER_DATA"));
}

TEST_F(SettingsUtilsTest, KeysThatAreNotPlainNamesAreRefused) {
  // Refused here are keys with a dot, a slash or a space, and the empty key. The two accepted
  // below show that capitals, underscore, hyphen and digits are fine.
  for (const char* key : {"../escape", "a/b", "", "dot.dot", "sp ace", "/abs"}) {
    EXPECT_FALSE(SettingsUtils::IsValidKey(key)) << key;
    EXPECT_FALSE(storage.Save(key, UserData{})) << key;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.json"));
  EXPECT_TRUE(SettingsUtils::IsValidKey("LEVEL_SETTINGS"));
  EXPECT_TRUE(SettingsUtils::IsValidKey("save-2"));
}

TEST_F(SettingsUtilsTest, DamagedRecordIsKeptAsideAndReadsAsNone) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The last two texts are well-formed JSON, so they must be refused for their shape or depth and
  // not for their syntax.
  const Case cases[] = {
      {"corrupt", "\x01\x02 not json at all"},
      {"truncated", R"({"dataVersion": 1, "level": 7, "mon)"},
      {"not an object", R"([1, 2, 3])"},
      {"nested too deep", std::string(200, '[') + std::string(200, ']')},
  };
  // Counts the files already set aside. All cases share one folder, so the names run .bad, .bad1,
  // .bad2, .bad3.
  int n = 0;
  for (const Case& c : cases) {
    // Planted anew for each case, since the load before it moved the file away.
    Store("USER_DATA.json", c.text);
    EXPECT_FALSE(storage.Load<UserData>("USER_DATA")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir / "data/USER_DATA.json")) << c.what;
    // Every bad file is kept: the first as .bad, later ones numbered.
    std::string aside = n == 0 ? "USER_DATA.json.bad" : "USER_DATA.json.bad" + std::to_string(n);
    EXPECT_EQ(Stored(aside), c.text) << c.what;
    ++n;
  }
  // After the damage, saving the defaults works again.
  EXPECT_TRUE(storage.Save("USER_DATA", UserData{}));
  EXPECT_TRUE(storage.Load<UserData>("USER_DATA"));
}

// One bad member costs that member only: the rest of the progress is kept, the original is kept
// aside and the mended record stored.
TEST_F(SettingsUtilsTest, WrongTypedOrOutOfRangeMembersTakeTheirDefaultAndTheRestIsKept) {
  struct Case {
    const char* what;
    const char* text;
    int level, money, attempt, attackLvl;
    bool sound;
  };
  // Too large is treated in two ways: 3000000000 does not fit an int and falls back to level 1,
  // while 2147483647 fits and comes out as kMaxCount. The last case shows the lower bounds: level
  // and attackLvl return to 1, money and attempt to 0.
  const Case cases[] = {
      {"a number for a switch", R"({"level": 12, "money": 340, "sound": 1})", 12, 340, 0, 1, true},
      {"a string for a count", R"({"level": 5, "money": "lots", "attempt": 9})", 5, 0, 9, 1, true},
      {"level past an int", R"({"level": 3000000000, "money": 7})", 1, 7, 0, 1, true},
      {"level past an int as a float", R"({"level": 1e300, "money": 7})", 1, 7, 0, 1, true},
      {"level at the top of the range", R"({"level": 2147483647, "money": 7})", UserData::kMaxCount,
       7, 0, 1, true},
      {"negatives and zeros",
       R"({"level": 0, "money": -50, "attempt": -3, "attackLvl": 0, "sound": false})", 1, 0, 0, 1,
       false},
  };
  int n = 0;
  for (const Case& c : cases) {
    Store("USER_DATA.json", c.text);
    auto u = storage.Load<UserData>("USER_DATA");
    ASSERT_TRUE(u) << c.what;
    EXPECT_EQ(u->level, c.level) << c.what;
    EXPECT_EQ(u->money, c.money) << c.what;
    EXPECT_EQ(u->attempt, c.attempt) << c.what;
    EXPECT_EQ(u->attackLvl, c.attackLvl) << c.what;
    EXPECT_EQ(u->sound, c.sound) << c.what;
    std::string aside = n == 0 ? "USER_DATA.json.bad" : "USER_DATA.json.bad" + std::to_string(n);
    EXPECT_EQ(Stored(aside), c.text) << c.what;
    // The mended record is what is stored now, and reads back without a complaint.
    auto stored = engine::Json::parse(Stored("USER_DATA.json"));
    EXPECT_EQ(stored["level"], c.level) << c.what;
    EXPECT_EQ(stored["money"], c.money) << c.what;
    ++n;
  }
  // Six cases leave n at 6, so a load that still found something to mend would create .bad6.
  EXPECT_TRUE(storage.Load<UserData>("USER_DATA"));
  EXPECT_FALSE(std::filesystem::exists(dir / ("data/USER_DATA.json.bad" + std::to_string(n))));
}

// A save killed before its rename leaves "<file>.tmp-XXXXXX"; the next start removes those and
// nothing else.
TEST(SettingsUtilsStartUp, RemovesOnlyTheWritersStaleTemporaries) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "data");
  const char* stale[] = {"data/USER_DATA.json.tmp-a1B2c3", "preferences.json.tmp-XyZ789",
                         "data/LEVEL_SETTINGS.json.tmp-000000"};
  // Near misses: a base name that is not .json, a five-character suffix, a six-character one
  // holding "$", and a seven-character one. A temporary must end in exactly six letters or digits
  // to be removed.
  const char* kept[] = {"data/USER_DATA.json",
                        "data/USER_DATA.json.bad",
                        "data/notes.txt.tmp-a1B2c3",
                        "data/USER_DATA.json.tmp-short",
                        "data/USER_DATA.json.tmp-ab$def",
                        "events.log",
                        "data/USER_DATA.json.tmp-a1B2c3d"};
  for (const char* f : stale) ASSERT_TRUE(engine::WriteFileAtomic(dir / f, "x"));
  for (const char* f : kept) ASSERT_TRUE(engine::WriteFileAtomic(dir / f, "{}"));
  // Construction alone performs the sweep; no other call is made on this object.
  SettingsUtils storage{engine::DataFolder(dir.path())};
  for (const char* f : stale) EXPECT_FALSE(std::filesystem::exists(dir / f)) << f;
  for (const char* f : kept) EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
}

TEST_F(SettingsUtilsTest, PreferencesAreFlushedAtOnceAndReadBackByANewInstance) {
  storage.SaveToPref("round_time", "12.500");
  storage.SaveToPref("count", 7);
  // The first instance is still alive here, so the values must have reached the disk during
  // SaveToPref and not in a destructor.
  SettingsUtils again{engine::DataFolder(dir.path())};
  EXPECT_EQ(again.GetStringFromPrefs("round_time"), "12.500");
  EXPECT_EQ(again.GetIntFromPrefs("count"), 7);
  EXPECT_EQ(again.GetStringFromPrefs("never"), "");
  EXPECT_EQ(again.GetIntFromPrefs("never"), 0);
}

}  // namespace
