#include "game/services/settings_utils.h"

#include <gtest/gtest.h>

#include "game/core/user_data.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

struct SettingsUtilsTest : ::testing::Test {
  test::TempDir dir;
  SettingsUtils storage{engine::DataFolder(dir.path())};

  std::string Stored(const std::string& name) {
    return engine::ReadWholeFile(dir / ("data/" + name)).value_or("<missing>");
  }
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
  auto j = engine::Json::parse(Stored("USER_DATA.json"));
  EXPECT_EQ(j["level"], 4);
  EXPECT_EQ(j["money"], 30);
  EXPECT_EQ(j["sound"], true);
  auto back = storage.Load<UserData>("USER_DATA");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->level, 4);
}

TEST_F(SettingsUtilsTest, MissingRecordReadsAsNone) {
  EXPECT_FALSE(storage.Load<UserData>("USER_DATA"));
}

TEST_F(SettingsUtilsTest, KeysThatAreNotPlainNamesAreRefused) {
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
    const char* text;
  };
  const Case cases[] = {
      {"corrupt", "\x01\x02 not json at all"},
      {"truncated", R"({"dataVersion": 1, "level": 7, "mon)"},
      {"wrong types", R"({"dataVersion": 1, "level": "seven", "sound": 1})"},
  };
  int n = 0;
  for (const Case& c : cases) {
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

TEST_F(SettingsUtilsTest, PreferencesAreFlushedAtOnceAndReadBackByANewInstance) {
  storage.SaveToPref("round_time", "12.500");
  storage.SaveToPref("count", 7);
  SettingsUtils again{engine::DataFolder(dir.path())};
  EXPECT_EQ(again.GetStringFromPrefs("round_time"), "12.500");
  EXPECT_EQ(again.GetIntFromPrefs("count"), 7);
  EXPECT_EQ(again.GetStringFromPrefs("never"), "");
  EXPECT_EQ(again.GetIntFromPrefs("never"), 0);
}

}  // namespace
