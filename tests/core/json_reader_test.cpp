/*
 * Reads JSON that may be damaged without throwing. ParseJson refuses bad text as a whole,
 * ReadJsonMembers fills a record member by member and returns a list of problems, and
 * ParseJsonRecord goes from text to record with a single error. The source name passed in appears
 * in the messages, so a reader can tell which data was at fault.
 */
#include "engine/core/json_reader.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Fields pairs each member with its JSON name. The initial values matter: they are what remains
// when a member is refused.
struct Progress {
  int level = 1;
  int money = 0;
  float volume = 1;
  bool sound = true;
  std::vector<int> upgrades;
  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("money", money);
    v("volume", volume);
    v("sound", sound);
    v("upgrades", upgrades);
  }
};

TEST(JsonReader, TextThatIsBrokenOrTooDeepIsRefusedWithItsSource) {
  // Properly closed, so nothing but its depth can get it refused.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* what;
    std::string text;
    const char* expect;
  };
  // The binary row passes its length of 4 because the text contains a zero byte, where it would
  // otherwise end. The unclosed objects are reported as too deep, not as invalid, so depth is
  // judged first.
  const Case cases[] = {
      {"empty", "", "not valid JSON"},
      {"cut", R"({"level": 3, "mon)", "not valid JSON"},
      {"binary", std::string("\x01\xff\0{", 4), "not valid JSON"},
      {"deep arrays", deep, "nested deeper"},
      {"deep objects", std::string(5000, '{'), "nested deeper"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, "USER_DATA", &error)) << c.what;
    EXPECT_NE(error.find("USER_DATA"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
  }
  // Brackets inside strings are text, not nesting.
  std::string error;
  EXPECT_TRUE(ParseJson(R"({"name": ")" + std::string(500, '[') + R"("})", "x", &error)) << error;
  // A depth of exactly kMaxJsonDepth is still accepted.
  EXPECT_TRUE(
      ParseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'), "x", &error));
}

TEST(JsonReader, MembersReadOneByOneAndEachBadOneIsNamedOnce) {
  auto j = Json::parse(
      R"({"level": 12, "money": "lots", "volume": 0.5, "sound": 1, "upgrades": [1, "x"]})");
  Progress p;
  // A value other than the default shows that a refused list is left alone, not cleared.
  p.upgrades = {7};
  const auto problems = ReadJsonMembers(j, p, "USER_DATA");
  EXPECT_EQ(p.level, 12);
  EXPECT_FLOAT_EQ(p.volume, 0.5f);
  EXPECT_EQ(p.money, 0);
  EXPECT_TRUE(p.sound);
  EXPECT_EQ(p.upgrades, std::vector<int>{7});  // a bad element keeps the whole list as it was
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "USER_DATA.money: expected an integer, got string");
  EXPECT_EQ(problems[1], "USER_DATA.sound: expected a boolean, got number");
  EXPECT_EQ(problems[2], "USER_DATA.upgrades[1]: expected an integer, got string");

  // A root that is not an object is one problem, not one for each member.
  EXPECT_EQ(ReadJsonMembers(Json::array(), p, "USER_DATA").size(), 1u);
}

// Numbers of the right type but outside what the field can hold are errors, not wrapped values.
TEST(JsonReader, NumbersOutsideTheFieldsRangeAreRefused) {
  // The first two lie one past either end of int. 1e300 and -3.5e38 exceed float, whose limit is
  // about 3.4e38, and the largest values do not even fit a signed 64-bit integer.
  const char* cases[] = {
      R"({"level": 2147483648})", R"({"level": -2147483649})",
      R"({"level": 1e12})",       R"({"level": -1e300})",
      R"({"level": 9.3e18})",     R"({"volume": 1e300})",
      R"({"volume": -3.5e38})",   R"({"level": 18446744073709551615})",
  };
  for (const char* text : cases) {
    Progress p;
    std::string error;
    EXPECT_FALSE(ParseJsonRecord(text, p, "r", &error)) << text;
    EXPECT_NE(error.find("out of range"), std::string::npos) << text << ": " << error;
    EXPECT_EQ(p.level, 1) << text;
  }
  Progress p;
  std::string error;
  // The largest int and a value just inside float's range must pass.
  EXPECT_TRUE(ParseJsonRecord(R"({"level": 2147483647, "volume": 3e38})", p, "r", &error));
  EXPECT_EQ(p.level, 2147483647);
}

}  // namespace
