/*
 * Turns the state of the running game into level results and text lines for them. The caller runs
 * a frame and then calls Step, which reads the winner and the game clock and hands back a result
 * when the level ends, is won back after a loss or passes the limit. Result combines the level
 * number and start times kept by Begin with live game data, so it has to run before Begin
 * overwrites them.
 */
#include "app/level_watch.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/core/scene.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/economy/money_manager.h"
#include "game/level/game_core.h"
#include "game/powerups/power_up_spawner.h"
#include "game/stickmen/humanoid.h"

namespace app {

namespace {

std::string PowerUpsPart(const LevelResult& r) {
  if (r.powerUps.empty()) return "";
  std::string part = ", power-ups: ";
  for (std::size_t i = 0; i < r.powerUps.size(); ++i) part += (i ? ", " : "") + r.powerUps[i];
  return part;
}

}  // namespace

std::string DescribeLevel(const LevelResult& r) {
  const char* outcome = r.outcome == LevelOutcome::Won    ? "won"
                        : r.outcome == LevelOutcome::Lost ? "lost"
                                                          : "unfinished";
  char line[200];
  // A non-empty boss name picks the form of the line: health in place of food, and no coins.
  // Health is cut at 0, so a last hit that leaves -40 reads as 0.
  if (!r.boss.empty()) {
    std::snprintf(line, sizeof line, "level %d (boss %s): %s in %.1f s, boss health %.0f/%.0f",
                  r.level, r.boss.c_str(), outcome, r.seconds, std::max(0.0f, r.bossHealth),
                  r.bossStartHealth);
    return line + PowerUpsPart(r);
  }
  std::snprintf(line, sizeof line, "level %d: %s in %.1f s, player food %d, opponents' food %d",
                r.level, outcome, r.seconds, r.playerFood, r.opponentFood);
  return line + PowerUpsPart(r) + ", coins " + std::to_string(r.coins);
}

LevelWatch::LevelWatch(engine::Scene& scene, game::GameData& data, game::GameCore& core,
                       double limitSeconds)
    : scene_(scene), data_(data), core_(core), limit_(limitSeconds) {
  assert(limitSeconds > 0 && "LevelWatch needs a time limit above 0 s");
  Begin();
}

void LevelWatch::Begin() {
  level_ = data_.Level();
  began_ = scene_.time().time;
  // -1 stands for play not seen yet, because 0 is a valid game time.
  playStart_ = -1;
  ended_ = false;
  endedLost_ = false;
}

LevelResult LevelWatch::Result(LevelOutcome outcome) const {
  const double now = scene_.time().time;
  LevelResult r;
  r.level = level_;
  r.outcome = outcome;
  // With Begin at 10 s, play from 12.5 s and the end at 53.8 s this gives 41.3 s. If play was
  // never seen, the count runs from Begin.
  r.seconds = now - (playStart_ >= 0 ? playStart_ : began_);
  r.playerFood = data_.PlayerFood;
  r.opponentFood = data_.OpponentFood;
  const game::LevelData* level = data_.LevelData();
  if (level && level->IsBossLevel) {
    r.boss = level->BossPrefab ? level->BossPrefab->name : "?";
    if (const game::Humanoid* boss = level->Boss.get()) {
      r.bossHealth = boss->currentHp;
      r.bossStartHealth = boss->startHp;
    }
  }
  if (const game::MoneyManager* money = data_.MoneyManager.get()) r.coins = money->CoinsBooked;
  if (const game::PowerUpSpawner* s = level ? level->PowerUpSpawner.get() : nullptr) {
    for (game::PowerUpsType t : s->caughtPowerUps) {
      std::string name = game::ToString(t);
      if (std::find(r.powerUps.begin(), r.powerUps.end(), name) == r.powerUps.end())
        r.powerUps.push_back(std::move(name));
    }
  }
  return r;
}

std::optional<LevelResult> LevelWatch::Step() {
  if (ended_) {
    // Whoever watches the end screen has gone on to the next level (or the same one again).
    if (data_.WhoWin == game::WhoWin::None) Begin();
    // The item taken back won the lost level at once.
    if (endedLost_ && data_.WhoWin == game::WhoWin::Player) {
      endedLost_ = false;
      return Result(LevelOutcome::Won);
    }
    return std::nullopt;
  }
  if (data_.WhoWin != game::WhoWin::None) {
    // Stays set until WhoWin is None again, so the frames of the end screen don't report the same
    // ending repeatedly.
    ended_ = true;
    endedLost_ = data_.WhoWin == game::WhoWin::Opponent;
    return Result(endedLost_ ? LevelOutcome::Lost : LevelOutcome::Won);
  }
  if (playStart_ < 0 && data_.IsPlaying) playStart_ = scene_.time().time;
  // The limit counts from Begin, so waiting before play is included: with a limit of 300 s and
  // Begin at 100 s, the first step past 400 s reloads.
  if (scene_.time().time - began_ > limit_) {
    LevelResult r = Result(LevelOutcome::Unfinished);
    core_.Reload();
    Begin();
    return r;
  }
  return std::nullopt;
}

}  // namespace app
