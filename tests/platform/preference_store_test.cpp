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
  ASSERT_TRUE(WriteFileAtomic(path, "{\"round_time\": {\"string\": \"1\"}, trunc"));
  PreferenceStore prefs(path);
  EXPECT_FALSE(prefs.Load());
  EXPECT_FALSE(prefs.HasKey("round_time"));
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.bad"));
  prefs.SetString("round_time", "2");
  EXPECT_TRUE(prefs.Save());
}

}  // namespace
