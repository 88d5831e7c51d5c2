/*
 * Checks that typed preferences survive a save and load, and how the store copes with missing or
 * damaged files. The file is a JSON object whose entries each wrap one value under its type name,
 * such as {"int": 4}. Load returns false when it had to drop something, yet leaves the store
 * usable with what could be kept and the old content under a .bad name.
 */
#include "engine/platform/preference_store.h"

#include <gtest/gtest.h>

#include "engine/platform/atomic_file.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

TEST(PreferenceStore, ValuesSurviveSaveAndLoadWithTheirTypes) {
  test::TempDir dir;
  {
    PreferenceStore prefs(dir / "prefs.json");
    prefs.SetString("round_time", "63912345678.25");
    prefs.SetInt("count", 3);
    prefs.SetFloat("volume", 0.5f);
    ASSERT_TRUE(prefs.Save());
  }
  // A fresh store, so the values can only come from the file.
  PreferenceStore prefs(dir / "prefs.json");
  ASSERT_TRUE(prefs.Load());
  EXPECT_EQ(prefs.GetString("round_time"), "63912345678.25");
  EXPECT_EQ(prefs.GetInt("count"), 3);
  EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.5f);
}

TEST(PreferenceStore, AbsentKeysReadAsEmptyOrZero) {
  test::TempDir dir;
  PreferenceStore prefs(dir / "prefs.json");
  EXPECT_TRUE(prefs.Load());  // no file yet: an empty store, not an error
  EXPECT_EQ(prefs.GetString("time_last_reward"), "");
  EXPECT_EQ(prefs.GetInt("game_timer"), 0);
  EXPECT_FALSE(prefs.HasKey("game_timer"));
  prefs.SetInt("game_timer", 4);
  prefs.DeleteKey("game_timer");
  EXPECT_FALSE(prefs.HasKey("game_timer"));
}

TEST(PreferenceStore, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  test::TempDir dir;
  auto path = dir / "prefs.json";
  // The text breaks off after a complete entry, and even that entry is not recovered.
  ASSERT_TRUE(WriteFileAtomic(path, "{\"round_time\": {\"string\": \"1\"}, trunc"));
  PreferenceStore prefs(path);
  EXPECT_FALSE(prefs.Load());
  EXPECT_FALSE(prefs.HasKey("round_time"));
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.bad"));
  prefs.SetString("round_time", "2");
  EXPECT_TRUE(prefs.Save());
}

// One damaged entry costs that entry only; the original is kept aside and the rest stored again.
TEST(PreferenceStore, DamagedEntriesAreDroppedAndTheRestKept) {
  test::TempDir dir;
  auto path = dir / "prefs.json";
  // b exceeds a 32-bit int (2147483647 at most), d has no type wrapper, e is beyond a float (about
  // 3.4e38) and f names two types; a and c are well formed.
  const std::string original =
      R"({"a": {"string": "kept"}, "b": {"int": 3000000000}, "c": {"int": 4},)"
      R"( "d": "bare", "e": {"float": 1e300}, "f": {"int": 1, "float": 2}})";
  ASSERT_TRUE(WriteFileAtomic(path, original));
  PreferenceStore prefs(path);
  EXPECT_FALSE(prefs.Load());
  EXPECT_EQ(prefs.GetString("a"), "kept");
  EXPECT_EQ(prefs.GetInt("c"), 4);
  for (const char* gone : {"b", "d", "e", "f"}) EXPECT_FALSE(prefs.HasKey(gone)) << gone;
  EXPECT_EQ(ReadWholeFile(dir / "prefs.json.bad"), original);
  // Load itself has written the mended file, as no Save is called in between.
  PreferenceStore again(path);
  EXPECT_TRUE(again.Load());  // the mended store reads clean
  EXPECT_EQ(again.GetInt("c"), 4);
}

}  // namespace
