// The built-in player, headless on the shipped game: it shoots only through the pointer input,
// repeats itself with the same seed, and wins levels from a fresh data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay_aim.h"
#include "app/autoplay_bot.h"
#include "app/game_services.h"
#include "app/level_watch.h"
#include "app/screen_input.h"
#include "engine/core/json_record.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/input.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/level/game_core.h"
#include "game/services/velmor_imp.h"
#include "game/slingshot/slingshot.h"
#include "support/temp_dir.h"

namespace {

const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;
constexpr double kFrame = 1.0 / 60.0;

// The game scene as the headless app builds it, with the bot on a 540 × 960 screen.
struct BotGame {
  test::TempDir dir;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  game::GameSceneParts parts;
  engine::Input* input = nullptr;
  std::unique_ptr<app::AutoplayBot> bot;

  explicit BotGame(std::uint64_t seed, const std::filesystem::path& config = {},
                   app::AutoplayBot::Settings settings = {}) {
    engine::SetLogLevel(engine::LogLevel::Warning);
    std::string error;
    EXPECT_TRUE(app::InstallGameServices(engine::DataFolder(dir.path()),
                                         config.empty() ? kAssets / "remote_config.json" : config,
                                         &error))
        << error;
    scene = std::make_unique<engine::Scene>(seed);
    scene->MakeCurrent();
    input = app::AddScreenInput(*scene);
    loop = std::make_unique<engine::Loop>(*scene);
    parts = game::BuildGameScene(*scene, {kAssets});
    app::SetScreenSize(*scene, engine::Vec2(540, 960));
    bot = std::make_unique<app::AutoplayBot>(*scene, engine::Vec2(540, 960), settings);
  }
  ~BotGame() {
    scene.reset();
    game::VelmorImp::Install(
        game::ServicesConfig{engine::DataFolder(dir.path()), {}, {}, {}, {}, {}, {}});
    engine::SetLogLevel(engine::LogLevel::Info);
  }
  void Frame() {
    loop->RunFrame(kFrame);
    bot->Step();
  }
  game::Slingshot* PlayerSlingshot() const {
    game::LevelData* level = parts.data->LevelData();
    return level ? level->PlayerSlingshot() : nullptr;
  }
};

struct Seen {
  engine::PointerEvent::Phase phase;
  float x, y;
  bool operator==(const Seen& o) const { return phase == o.phase && x == o.x && y == o.y; }
};

// Every pointer event the game saw in `frames` frames, and the food counts at the end.
struct Played {
  std::vector<Seen> events;
  int playerFood = 0, opponentFood = 0;
};

Played Play(std::uint64_t seed, int frames) {
  BotGame g(seed);
  Played run;
  for (int i = 0; i < frames; ++i) {
    g.Frame();
    for (const engine::PointerEvent& e : g.input->events())
      run.events.push_back({e.phase, e.position.x, e.position.y});
  }
  run.playerFood = g.parts.data->PlayerFood;
  run.opponentFood = g.parts.data->OpponentFood;
  return run;
}

}  // namespace

TEST(AutoplayBot, ShootsOnlyByPressDragAndReleaseOnTheScreen) {
  BotGame g(5);
  using Phase = engine::PointerEvent::Phase;
  std::vector<Phase> before;  // the events of the first shot, up to its release
  int shotAt = -1;
  for (int i = 0; i < 900 && shotAt < 0; ++i) {
    g.Frame();
    game::Slingshot* sling = g.PlayerSlingshot();
    ASSERT_NE(sling, nullptr);
    bool released = false;
    for (const engine::PointerEvent& e : g.input->events()) {
      EXPECT_GE(e.position.x, 0);
      EXPECT_LE(e.position.x, 540);
      EXPECT_GE(e.position.y, 0);
      EXPECT_LE(e.position.y, 960);
      before.push_back(e.phase);
      released = released || e.phase == Phase::Up;
    }
    // The slingshot fires on the frame the finger lifts, never before.
    if (sling->shootedCount > 0) {
      EXPECT_TRUE(released) << "a shot without a release, frame " << i;
      shotAt = i;
    }
  }
  ASSERT_GE(shotAt, 0) << "no shot in 15 s of play";
  ASSERT_GE(before.size(), 4u);
  EXPECT_EQ(before.front(), Phase::Down);
  EXPECT_EQ(before.back(), Phase::Up);
  int moves = 0;
  for (std::size_t i = 1; i + 1 < before.size(); ++i) {
    EXPECT_EQ(before[i], Phase::Move) << "event " << i;
    moves += before[i] == Phase::Move;
  }
  EXPECT_GE(moves, 3) << "the drag came in one jump";
}

TEST(AutoplayBot, SameSeedPlaysTheSameGameAndAnotherSeedDoesNot) {
  const Played a = Play(7, 1500), b = Play(7, 1500), c = Play(8, 1500);
  ASSERT_FALSE(a.events.empty());
  EXPECT_TRUE(a.events == b.events);
  EXPECT_EQ(a.playerFood, b.playerFood);
  EXPECT_EQ(a.opponentFood, b.opponentFood);
  EXPECT_FALSE(a.events == c.events);
}

TEST(AutoplayBot, WinsOnTheShippedLevelsAndTheProgressFileHoldsTheNextLevelAndTheMoney) {
  BotGame g(1);
  app::LevelWatch watch(*g.scene, *g.parts.data, *g.parts.core, 300);
  std::vector<app::LevelResult> results;
  std::vector<int> paid;  // the balance's growth over each level, upgrades bought added back
  int balance = g.parts.data->Money();
  // What the bot spent on upgrades from the start screen: 100 times each level it left.
  const auto spentOn = [](int from, int to) {
    int spent = 0;
    for (int l = from; l < to; ++l) spent += 100 * l;
    return spent;
  };
  int attack = g.parts.data->PlayerAttackLvl(), health = g.parts.data->PlayerHealhLvl();
  for (int i = 0; results.size() < 3 && i < 60 * 60 * 20; ++i) {
    g.Frame();
    if (std::optional<app::LevelResult> r = watch.Step()) {
      results.push_back(*r);
      const game::GameData& d = *g.parts.data;
      paid.push_back(d.Money() - balance + spentOn(attack, d.PlayerAttackLvl()) +
                     spentOn(health, d.PlayerHealhLvl()));
      balance = d.Money();
      attack = d.PlayerAttackLvl();
      health = d.PlayerHealhLvl();
    }
  }
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].level, 1);
  int lastWon = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const app::LevelResult& r = results[i];
    SCOPED_TRACE(app::DescribeLevel(r));
    EXPECT_LE(r.level, 3);
    if (r.outcome == app::LevelOutcome::Won) {
      lastWon = r.level;
      EXPECT_GE(r.playerFood, 1);
      // 100 and the level's number, and whatever the killed opponents dropped.
      EXPECT_GE(paid[i], 100 + r.level);
    } else {
      EXPECT_EQ(paid[i], 0);
    }
  }
  ASSERT_GT(lastWon, 0) << "the bot won none of levels 1 to 3";
  const std::optional<std::string> text = engine::ReadWholeFile(g.dir / "data/USER_DATA.json");
  ASSERT_TRUE(text);
  const engine::Json stored = engine::Json::parse(*text, nullptr, false);
  ASSERT_FALSE(stored.is_discarded()) << *text;
  EXPECT_EQ(stored.value("level", 0), lastWon + 1) << *text;
  EXPECT_EQ(stored.value("money", -1), balance) << *text;
  EXPECT_GT(balance, 0);
}

TEST(AimHoming, FindsTheDragForATargetWhenItsFirstGuessIsOff) {
  // A landing map the homing does not know: turned 25 degrees, twice as far per pixel as the
  // guess, with a bend, and a seat behind the origin.
  const float turn = 25 * 3.14159265f / 180;
  auto land = [&](engine::Vec2 d) {
    const float gx = -d.x * 0.08f, gz = -d.y * 0.08f + 0.00005f * d.y * d.y + 3;
    return engine::Vec3(gx * std::cos(turn) - gz * std::sin(turn), 0,
                        gx * std::sin(turn) + gz * std::cos(turn));
  };
  struct Case {
    engine::Vec3 target;
  };
  const Case cases[] = {{{0, 0, 12}}, {{-6, 0, 9}}, {{5, 0, 20}}, {{2, 0, 4}}};
  for (const Case& c : cases) {
    app::AimHoming homing;
    homing.Begin({0, 0, 1}, {1, 0, 0}, 0.04f);
    engine::Vec2 drag = homing.FirstGuess({0, 0, -1}, c.target);
    float miss = 1e9f;
    for (int i = 0; i < 10 && miss > 0.1f; ++i) {
      const engine::Vec3 landed = land(drag);
      miss = app::AimHoming::Miss(landed, c.target);
      if (miss > 0.1f) drag = homing.Next(drag, landed, c.target);
    }
    EXPECT_LE(miss, 0.1f) << "target " << c.target.x << ", " << c.target.z;
  }
}

namespace {

// The shipped configuration with the first levels made for losing: three items to win against
// tough opponents that come fast and do not wait for the first shot.
std::filesystem::path LosingConfig(const std::filesystem::path& folder) {
  auto text = engine::ReadWholeFile(kAssets / "remote_config.json");
  engine::Json c = engine::Json::parse(*text);
  c["meta_enabled"] = 0;
  c["opponent_wait_for_first_shot"] = 0;
  auto& levels = c["levels_config"]["levelSettings"];
  for (std::size_t i = 0; i < 3; ++i) {
    levels[i]["need_items_to_win"] = 3;
    levels[i]["opponents_hp_mult"] = 30.0;
    levels[i]["opponents_spawn_timer_min"] = 0.2;
    levels[i]["opponents_spawn_timer_max"] = 0.3;
    levels[i]["opponents_wait_for_player_to_shoot"] = false;
  }
  const auto file = folder / "losing_config.json";
  std::string error;
  EXPECT_TRUE(engine::WriteFileAtomic(file, c.dump(), &error)) << error;
  return file;
}

// The events of the log that make up the story of a take-back, in their order.
std::vector<std::string> TakeBackStory(const std::filesystem::path& log) {
  std::vector<std::string> story;
  std::istringstream lines(*engine::ReadWholeFile(log));
  for (std::string line; std::getline(lines, line);) {
    const engine::Json e = engine::Json::parse(line);
    const std::string name = e.value("event", "");
    if (name == "level_failed" || name == "level_completed") {
      story.push_back(name + " " + std::to_string(e.value("level", 0)));
    } else if (name.rfind("rewarded", 0) == 0) {
      story.push_back(name + " " + e.value("placement", "") +
                      (e.contains("watched")     ? e["watched"].get<bool>() ? " watched" : " closed"
                       : e.contains("available") ? e["available"].get<bool>() ? " yes" : " no"
                                                 : ""));
    }
  }
  return story;
}

}  // namespace

// A level lost to the opponents is taken back through the watched advertisement of the
// take-back button and won; the log tells it in that order.
TEST(AutoplayBot, TakesALostLevelBackThroughAWatchedAdvertisementAndWins) {
  test::TempDir configDir;
  app::AutoplayBot::Settings settings;
  settings.takeBack = true;
  // A seed on which the bot loses level 1 under this configuration, watches the offer through
  // and wins the take-back; the physics decides which seeds do.
  BotGame g(25, LosingConfig(configDir.path()), settings);
  bool lost = false;
  for (int i = 0; i < 60 * 120 && g.parts.data->WhoWin != game::WhoWin::Player; ++i) {
    g.Frame();
    lost = lost || g.parts.data->WhoWin == game::WhoWin::Opponent;
  }
  ASSERT_TRUE(lost) << "the configuration no longer makes the bot lose with this seed";
  ASSERT_EQ(g.parts.data->WhoWin, game::WhoWin::Player);
  EXPECT_EQ(g.parts.data->PlayerFood, g.parts.data->NeedFoodToWin());
  EXPECT_GE(g.bot->counts().adsWatched, 1);
  const std::vector<std::string> expected = {
      "level_failed 1",
      "rewarded_available ad_rewarded_steal_item yes",
      "rewarded_shown ad_rewarded_steal_item",
      "rewarded_result ad_rewarded_steal_item watched",
      "level_completed 1",
  };
  EXPECT_EQ(TakeBackStory(g.dir / "events.log"), expected);
}
