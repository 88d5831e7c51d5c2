/*
 * Computes stat bonuses on demand from the data hub and keeps no result, so a bought upgrade or a
 * new level counts at the next read. Without a hub every bonus is 0.
 */
#include "game/economy/stats_upgrade_manager.h"

#include "engine/core/scene.h"
#include "game/core/game_data.h"

namespace game {

StatsUpgradeManager* StatsUpgradeManager::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Single<StatsUpgradeManager>() : nullptr;
}

void StatsUpgradeManager::Awake() {
  if (!GameData) GameData = game::GameData::Instance();
}

float StatsUpgradeManager::PlayerAttackBonus() const {
  const game::GameData* data = GameData.get();
  return data ? PlayerAttackMult * static_cast<float>(data->PlayerAttackLvl()) : 0;
}

float StatsUpgradeManager::PlayerHealthBonus() const {
  const game::GameData* data = GameData.get();
  return data ? PlayerHealthMult * static_cast<float>(data->PlayerHealhLvl()) : 0;
}

int StatsUpgradeManager::LevelsPastStart() const {
  const game::GameData* data = GameData.get();
  return data ? data->Level() - OpponentStartProgessionOnLevel : 0;
}

// Half the levels past the start, rounded down. With the start at 10, level 11 gives 0, level 12
// gives 1 and level 14 gives 2.
int StatsUpgradeManager::OpponentAttackLvl() const {
  const int d = LevelsPastStart();
  return d < 1 ? 0 : d / 2;
}

// Runs one level behind attack: with the start at 10, level 12 still gives 0, level 13 gives 1 and
// level 15 gives 2.
int StatsUpgradeManager::OpponentHealthLvl() const {
  const int d = LevelsPastStart();
  return d < 1 ? 0 : (d - 1) / 2;
}

float StatsUpgradeManager::OpponentAttackBonus() const {
  return OpponentAttackMult * static_cast<float>(OpponentAttackLvl());
}

float StatsUpgradeManager::OpponentHealthBonus() const {
  return OpponentHealthMult * static_cast<float>(OpponentHealthLvl());
}

}  // namespace game
