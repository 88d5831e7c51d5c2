#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {
struct Template;
}

namespace game {

class GameData;

// How much money a level pays, and the coins that show it. What a level earns is held in
// `MoneyEarnedOnLevel` until the level is won; the level controller then adds it to the
// balance. Integer ranges are drawn from the minimum up to the maximum exclusive (a range whose
// ends are equal yields that value); float ranges include both ends. Draws use the scene's
// seeded generator.
class MoneyManager : public engine::Component {
 public:
  static MoneyManager* Instance();

  // A coin with a rigid body; without one the money is counted but no coins fly.
  const engine::Template* CoinInGamePrefab = nullptr;
  int MoneyMultOnRv = 3;
  int MoneyEarnedOnLevel = 0;
  int MoneyEarnedOnLevelDisplayed = 0;
  int CoinsBooked = 0;  // coins of this level's bursts whose main coin has ended
  int moneyLevelPassedBonusMin = 100, moneyLevelPassedBonusMax = 100;
  int moneyLevelPassedBossBonusMin = 150, moneyLevelPassedBossBonusMax = 150;
  int moneyOpponentKilledBonusMin = 5, moneyOpponentKilledBonusMax = 15;
  int spawnCoinsAmountMin = 3, spawnCoinsAmountMax = 7;
  int EndGameMoney = 20;                              // coins in the win burst
  float pushCoinPowerMin = 5, pushCoinPowerMax = 10;  // [Units: m/s] sideways
  float PushCoinUpPower = 10;                         // [Units: m/s]
  engine::Ref<game::GameData> GameData;

  int MoneyLevelPassedBonus();
  int MoneyLevelPassedBossBonus();
  int RandomMoneyOpponentKilledBonus();
  int RandomSpawnCoinsAmount();
  float RandomPushCoinPower();

  // A dead opponent's coins and money, from its root bone (three times the coins on a boss
  // level).
  void SpawnMoneyEnemyDead(const engine::Vec3& position);
  // Adds `amountToAdd` to the level's money and bursts `amountForSpawn` coins from `position`.
  // Nothing at all while the meta layer is off.
  void SpawnMoney(const engine::Vec3& position, int amountForSpawn, int amountToAdd,
                  float forceMult);
  // The win's coin burst at the player's base; it pays nothing.
  void SpawnMoneyEndGame();
  // The collected coins reach the earned-money count.
  void AddMoneyInGame();
  // Sent when the coins of a burst have landed and their money is to be shown.
  engine::Signal<> MoneyShown;
  // A burst of `coins` has ended: its coins are counted and its money shown.
  void BookBurst(int coins);
  // The level's pay on a win: its number plus the level-passed (or boss) bonus, meta or not.
  void AddMoneyOnLevelPassed();
  // The money-multiplier advertisement was watched: the balance gets the level's money
  // (MoneyMultOnRv - 1) times more, so the player has it MoneyMultOnRv times in all.
  void MoneyMultOnRvWatched();
  // Sent once the multiplied money is paid; the level-passed screen follows it.
  engine::Signal<> MoneyMultiplied;
  // A reload: nothing earned yet.
  void ResetLevelMoney();

 protected:
  void Awake() override;

 private:
  int Draw(int min, int maxExclusive);
  bool IsBossLevel();
};

}  // namespace game
