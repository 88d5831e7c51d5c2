/*
 * Works out what a level pays and shows it as bursts of flying coins. Kills and the win add to
 * MoneyEarnedOnLevel at once, while MoneyEarnedOnLevelDisplayed catches up only when the main coin
 * of a burst ends and calls back into BookBurst. The balance is written here only for the watched
 * advertisement; the normal pay on a win is added by the level controller. Totals run until
 * ResetLevelMoney, so that has to come between two levels.
 */
#include "game/economy/money_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_data.h"
#include "game/core/home_base.h"
#include "game/core/level_data.h"
#include "game/core/math_helper.h"
#include "game/feedback/audio_manager.h"
#include "game/props/in_game_coin.h"
#include "game/services/velmor_imp.h"

namespace game {

MoneyManager* MoneyManager::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Single<MoneyManager>() : nullptr;
}

void MoneyManager::Awake() {
  if (!GameData) GameData = game::GameData::Instance();
}

int MoneyManager::Draw(int min, int maxExclusive) {
  // Equal or reversed ends return before the generator is touched, so a fixed range leaves the
  // seeded sequence alone. The defaults 100 and 100 give a flat 100, while 5 and 15 give 5 to 14.
  if (min >= maxExclusive) return min;
  return scene().random().Range(min, maxExclusive);
}

int MoneyManager::MoneyLevelPassedBonus() {
  return Draw(moneyLevelPassedBonusMin, moneyLevelPassedBonusMax);
}

int MoneyManager::MoneyLevelPassedBossBonus() {
  return Draw(moneyLevelPassedBossBonusMin, moneyLevelPassedBossBonusMax);
}

int MoneyManager::RandomMoneyOpponentKilledBonus() {
  return Draw(moneyOpponentKilledBonusMin, moneyOpponentKilledBonusMax);
}

int MoneyManager::RandomSpawnCoinsAmount() {
  return Draw(spawnCoinsAmountMin, spawnCoinsAmountMax);
}

float MoneyManager::RandomPushCoinPower() {
  return scene().random().Range(pushCoinPowerMin, pushCoinPowerMax);
}

bool MoneyManager::IsBossLevel() {
  game::GameData* data = GameData.get();
  game::LevelData* level = data ? data->LevelData() : nullptr;
  return level && level->IsBossLevel;
}

void MoneyManager::SpawnMoneyEnemyDead(const engine::Vec3& position) {
  // Only the coins are tripled on a boss level, not the money: a default draw of 3 to 6 coins
  // becomes 9 to 18. Coins are drawn before money, and swapping the two would change what a seeded
  // run yields.
  const int coins = RandomSpawnCoinsAmount() * (IsBossLevel() ? 3 : 1);
  const int money = RandomMoneyOpponentKilledBonus();
  SpawnMoney(position, coins, money, 1);
}

void MoneyManager::SpawnMoney(const engine::Vec3& position, int amountForSpawn, int amountToAdd,
                              float forceMult) {
  game::GameData* data = GameData.get();
  if (!data || !data->MetaEnabled()) return;
  // Counted before the prefab is checked, so a level without coin visuals still earns the same.
  MoneyEarnedOnLevel += amountToAdd;
  if (!CoinInGamePrefab) return;
  game::LevelData* level = data->LevelData();
  engine::GameObject* arena = level ? &level->gameObject() : nullptr;
  bool mainMarked = false;
  bool spawned = false;
  for (int i = 0; i < amountForSpawn; ++i) {
    engine::GameObject* coin =
        scene().Instantiate(*CoinInGamePrefab, position, engine::IdentityQuat(), arena);
    if (!coin) continue;
    spawned = true;
    if (auto* c = coin->GetComponent<InGameCoin>(); c && !mainMarked) {
      // The burst's money is booked once, by its first coin as it ends.
      mainMarked = true;
      c->isMain = true;
      // The coin may end after the manager is gone, so the callback holds a Ref and checks it
      // instead of keeping a bare pointer.
      c->onMainCoinEnded = [manager = engine::Ref<MoneyManager>(this), amountForSpawn] {
        if (MoneyManager* m = manager.get()) m->BookBurst(amountForSpawn);
      };
    }
    const engine::Vec3 side = MathHelper::RandomVectorXZ(scene().random());
    const float power = RandomPushCoinPower();
    if (auto* body = coin->GetComponentInChildren<engine::Rigidbody>()) {
      // forceMult scales both directions: the win burst's 1.2 turns the default upward speed of 10
      // into 12.
      body->SetVelocity(side * power * forceMult + engine::vec3::up * PushCoinUpPower * forceMult);
    }
  }
  // One chime for the burst: a coin each would only be a louder chime.
  if (AudioManager* audio = spawned ? AudioManager::Instance() : nullptr) audio->Coin();
}

void MoneyManager::SpawnMoneyEndGame() {
  game::GameData* data = GameData.get();
  game::LevelData* level = data ? data->LevelData() : nullptr;
  HomeBase* base = level ? level->PlayerHomeBase() : nullptr;
  if (!base) return;
  // With 0 to add, MoneyEarnedOnLevel stays as it is, but the main coin's end still books the
  // coins and refreshes the shown total.
  SpawnMoney(base->transform().position(), EndGameMoney, 0, 1.2f);
}

void MoneyManager::AddMoneyInGame() {
  // Copies the whole total instead of adding one burst's share. With two bursts in the air, the
  // first to end already shows the money of both.
  MoneyEarnedOnLevelDisplayed = MoneyEarnedOnLevel;
  MoneyShown.Emit();
}

void MoneyManager::BookBurst(int coins) {
  CoinsBooked += coins;
  AddMoneyInGame();
}

void MoneyManager::AddMoneyOnLevelPassed() {
  game::GameData* data = GameData.get();
  if (!data) return;
  const int bonus = IsBossLevel() ? MoneyLevelPassedBossBonus() : MoneyLevelPassedBonus();
  // Level 7 with the default bonus pays 7 + 100 = 107. The level number is read here, so this has
  // to run before the win moves the player on to the next level.
  MoneyEarnedOnLevel += data->Level() + bonus;
}

void MoneyManager::MoneyMultOnRvWatched() {
  game::GameData* data = GameData.get();
  if (!data) return;
  // The win has already paid the level's money once, so only the rest is added: 120 earned at a
  // multiplier of 3 pays 240 more, and the level's total then reads 360.
  const int extra = MoneyEarnedOnLevel * (MoneyMultOnRv - 1);
  data->SetMoney(data->Money() + extra);
  if (data->velmor)
    data->velmor->publisher().HardCurrencyIncome(extra, data->Money(), "rv_money_mult_watched");
  MoneyEarnedOnLevel *= MoneyMultOnRv;
  MoneyEarnedOnLevelDisplayed = MoneyEarnedOnLevel;
  MoneyMultiplied.Emit();
}

void MoneyManager::ResetLevelMoney() {
  MoneyEarnedOnLevel = 0;
  MoneyEarnedOnLevelDisplayed = 0;
  CoinsBooked = 0;
}

}  // namespace game
