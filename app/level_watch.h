#pragma once
// Watches the levels played in a game scene and reports each one as it ends: won, lost, or not
// ended within a limit of game time (then the level is reloaded so a run always goes on).
#include <optional>
#include <string>
#include <vector>

namespace game {
class GameCore;
class GameData;
}  // namespace game

namespace engine {
class Scene;
}

namespace app {

enum class LevelOutcome { Won, Lost, Unfinished };

struct LevelResult {
  int level = 0;
  LevelOutcome outcome = LevelOutcome::Unfinished;
  double seconds = 0;  // from the start of play to the outcome [Units: s of game time]
  int playerFood = 0, opponentFood = 0;
  int coins = 0;                      // booked by the level's coin bursts when it ended
  std::vector<std::string> powerUps;  // the kinds caught, each once, in the order first caught
  std::string boss;  // the boss template's name on a boss level; empty on a plain one
  float bossHealth = 0, bossStartHealth = 0;
};

// "level 2: won in 41.3 s, player food 2, opponents' food 1, coins 12", or on a boss level
// "level 10 (boss Brute): won in 42.0 s, boss health 0/3000"; power-ups caught are named before
// the coins ("..., opponents' food 1, power-ups: SizeMult, Weapon, coins 12") or at the end.
std::string DescribeLevel(const LevelResult& result);

class LevelWatch {
 public:
  // [Units: s of game time] [Limit: > 0]
  LevelWatch(engine::Scene& scene, game::GameData& data, game::GameCore& core, double limitSeconds);
  // Once per frame, after the frame ran. A result on the frame a level ends; a level past the
  // limit is reported unfinished and reloaded at once.
  std::optional<LevelResult> Step();

 private:
  void Begin();
  LevelResult Result(LevelOutcome outcome) const;

  engine::Scene& scene_;
  game::GameData& data_;
  game::GameCore& core_;
  double limit_;
  int level_ = 0;
  double began_ = 0, playStart_ = -1;
  bool ended_ = false;
  bool endedLost_ = false;  // the end seen was a loss: a take-back may still win it
};

}  // namespace app
