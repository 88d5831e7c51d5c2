/*
 * Converts records to JSON and back through the Fields template that each record defines. ToJson
 * and FromJson visit the same list of names and members, so both directions agree on the layout.
 * Reading is strict about types but lenient about missing and unknown members; a value that does
 * not fit throws JsonRecordError with the path to it.
 */
#include "engine/core/json_record.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

enum class Side { None = 0, Player = 1, Opponent = 2 };

// A record inside a record: it needs its own Fields to be read and written as a list element.
struct Upgrade {
  std::string type;
  int level = 0;
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("level", level);
  }
};

// Has one member of each supported kind, with defaults that differ from zero where a test must see
// them survive.
struct Progress {
  int level = 1;
  float speed = 1.5f;
  bool sound = true;
  std::string name = "player";
  Side side = Side::Player;
  std::vector<int> history;
  std::vector<Upgrade> upgrades;
  std::map<std::string, int> counters;
  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("speed", speed);
    v("sound", sound);
    v("name", name);
    v("side", side);
    v("history", history);
    v("upgrades", upgrades);
    v("counters", counters);
  }
};

TEST(JsonRecord, RoundTripsEveryFieldKind) {
  Progress p;
  p.level = 7;
  p.speed = 0.25f;
  p.sound = false;
  // Text outside ASCII must come back unchanged.
  p.name = "你赢了!";
  p.side = Side::Opponent;
  p.history = {1, 2, 3};
  p.upgrades = {{"attack", 2}, {"health", 5}};
  p.counters = {{"coins", 12}};
  Json j = ToJson(p);
  // An enum is stored as its number, so renumbering Side would change the meaning of saved data.
  EXPECT_EQ(j["side"], 2);
  EXPECT_EQ(j["upgrades"][1]["level"], 5);

  Progress back;
  FromJson(j, back);
  EXPECT_EQ(back.level, 7);
  EXPECT_FLOAT_EQ(back.speed, 0.25f);
  EXPECT_FALSE(back.sound);
  EXPECT_EQ(back.name, "你赢了!");
  EXPECT_EQ(back.side, Side::Opponent);
  EXPECT_EQ(back.history, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(back.upgrades[0].type, "attack");
  EXPECT_EQ(back.counters.at("coins"), 12);
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  Progress p = ParseRecord<Progress>(R"({"level": 3, "future_field": [1, 2], "speed": 2})");
  EXPECT_EQ(p.level, 3);
  EXPECT_FLOAT_EQ(p.speed, 2.0f);  // an integer is fine where a float is due
  EXPECT_TRUE(p.sound);
  EXPECT_EQ(p.name, "player");
}

TEST(JsonRecord, WrongTypesAreErrorsNamingTheMember) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Messages are compared whole. The path starts with the name given to ParseRecord and adds
  // members and indexes on the way down, as in UserData.upgrades[0].level. 2.5 is refused for an
  // integer because of its fraction, and 99999999999 because it exceeds int.
  const Case cases[] = {
      {R"({"level": "three"})", "UserData.level: expected an integer, got string"},
      {R"({"level": 2.5})", "UserData.level: expected an integer, got number"},
      {R"({"sound": 1})", "UserData.sound: expected a boolean, got number"},
      {R"({"history": [1, "x"]})", "UserData.history[1]: expected an integer, got string"},
      {R"({"upgrades": [{"level": true}]})",
       "UserData.upgrades[0].level: expected an integer, got boolean"},
      {R"({"level": 99999999999})", "UserData.level: number out of range"},
      {R"([1, 2])", "UserData: expected an object, got array"},
      {R"({"level": )", "UserData: not valid JSON"},
  };
  for (const Case& c : cases) {
    try {
      ParseRecord<Progress>(c.text, "UserData");
      // Reached just when nothing was thrown; without it a row that parses would pass unnoticed.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const JsonRecordError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

struct Spot {
  glm::vec3 position{0, 0, 0};
  template <class V>
  void Fields(V& v) {
    v("position", position);
  }
};

TEST(JsonRecord, VectorsAreArraysOfNumbers) {
  Spot s = ParseRecord<Spot>(R"({"position": [1, 2.5, -3]})");
  EXPECT_EQ(s.position, glm::vec3(1, 2.5f, -3));
  EXPECT_EQ(ToJson(s)["position"], Json::parse("[1.0, 2.5, -3.0]"));
  // Refused in turn for too few numbers, an element that is not a number, and a value that is not
  // an array.
  for (const char* bad :
       {R"({"position": [1, 2]})", R"({"position": [1, "a", 3]})", R"({"position": 4})"}) {
    EXPECT_THROW(ParseRecord<Spot>(bad), JsonRecordError) << bad;
  }
}

TEST(JsonRecord, WholeNumberFloatIsAcceptedForAnInteger) {
  // 4.0 has no fraction to lose, unlike the 2.5 refused above.
  EXPECT_EQ(ParseRecord<Progress>(R"({"level": 4.0})").level, 4);
}

}  // namespace
