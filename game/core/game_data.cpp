#include "game/core/game_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/level_data.h"
#include "game/core/level_settings_manager.h"
#include "game/services/velmor_imp.h"

namespace game {

GameData* GameData::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Single<GameData>() : nullptr;
}

void GameData::Awake() {
  velmor = &CREATOR::GetVelmor();
  LoadUserData();
}

bool GameData::SaveUserData() {
  userData.dataVersion = USER_DATA_VERSION;
  return velmor && velmor->SaveUserData(UserData::USER_DATA_KEY, userData);
}

void GameData::LoadUserData() {
  if (!velmor) return;
  std::optional<UserData> stored = velmor->GetUserData<UserData>(UserData::USER_DATA_KEY);
  if (!stored) {
    // Fresh install (or a damaged file, already set aside): store the defaults and read them
    // back once. A disk that refuses the write leaves us playing from the defaults in memory.
    SaveUserData();
    stored = velmor->GetUserData<UserData>(UserData::USER_DATA_KEY);
    if (!stored) return;
  }
  userData.level = stored->level;
  userData.zone = stored->zone;
  userData.bestScore = stored->bestScore;
  userData.attempt = stored->attempt;
  userData.sound = stored->sound;
  userData.vibration = stored->vibration;
  userData.money = stored->money;
  // Upgrade levels exist in the stored form from version 1 on.
  if (stored->dataVersion >= 1) {
    userData.attackLvl = stored->attackLvl;
    userData.healthLvl = stored->healthLvl;
  }
  // One write of the merged record: the same file as storing after each copy would leave.
  SaveUserData();
}

LevelData* GameData::LevelData() {
  if (!levelData_) levelData_ = scene().FindObjectOfType<game::LevelData>();
  return levelData_.get();
}

void GameData::SetLevelData(game::LevelData* record) {
  levelData_ = record;
}

bool GameData::MetaEnabled() const {
  return velmor && velmor->publisher().GameConfig().meta_enabled == 1;
}

int GameData::NeedFoodToWin() const {
  if (IsLoadingFromRemote) {
    if (auto* manager = LevelSettingsManager.get()) {
      return manager->CurrentLevelSettingJSON().need_items_to_win;
    }
  }
  return needFoodToWin;
}

void GameData::CalculateNeedFoodToWin() {
  const std::size_t steps = std::min(needFoodLevel.size(), needFoodList.size());
  for (std::size_t i = 0; i < steps; ++i) {
    if (Level() >= needFoodLevel[i]) needFoodToWin = needFoodList[i];
  }
}

void GameData::CalculateSpawnDelayForOpponent() {
  float t = levelToRemoveSpawnDelay > 0
                ? static_cast<float>(Level()) / static_cast<float>(levelToRemoveSpawnDelay)
                : 1.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  currentSpawnDelayForOpponent =
      spawnDelayForOpponentMax + (spawnDelayForOpponentMin - spawnDelayForOpponentMax) * t;
}

int LevelTemplateIndex(int level, int count, int levelToUnlockAll) {
  if (count <= 0) return -1;
  int i = level < levelToUnlockAll ? level - 1 : level + 5;
  if (i < 0) i = 0;
  return i % count;  // "subtract the count while past the end"
}

const engine::Template* GameData::CurrentLevelPrefab() const {
  const auto& list = isDebugLevels ? debugLevelsPrefab : levelPrefabs;
  // Before the remote list: the shipped game plays remote levels, and an arena asked for on the
  // cheat panel must still be the one that spawns.
  if (CheatLevelTypeEnable) {
    if (LevelType >= 1 && LevelType <= static_cast<int>(list.size()) && list[LevelType - 1])
      return list[static_cast<std::size_t>(LevelType - 1)];
    engine::LogOnce(engine::LogLevel::Warning, "arena-cheat-range",
                    "the debug arena " + std::to_string(LevelType) + " is not between 1 and " +
                        std::to_string(list.size()) + "; the level's own arena is spawned");
  }
  if (IsLoadingFromRemote) {
    auto* manager = LevelSettingsManager.get();
    return manager ? manager->CurrentLevelPrefab() : nullptr;
  }
  if (LEVEL_DEBUG) return LEVEL_DEBUG;
  int i = LevelTemplateIndex(Level(), static_cast<int>(list.size()), levelToUnlockAllPUAndBosses);
  if (i < 0) {
    engine::LogOnce(engine::LogLevel::Error, "no-level-templates",
                    "GameData has no level templates to choose from");
    return nullptr;
  }
  return list[static_cast<std::size_t>(i)];
}

namespace {
const engine::Template* Pick(engine::Random& r, const std::vector<const engine::Template*>& list) {
  return list.empty() ? nullptr : list[r.PickIndex(list.size())];
}
}  // namespace

const engine::Template* GameData::RandomHappyEmoji() {
  return Pick(random(), happyEmojisList);
}
const engine::Template* GameData::RandomSadEmoji() {
  return Pick(random(), sadEmojisList);
}
float GameData::RandomEmojiScaleModifier() {
  return random().Range(emojiScaleMin, emojiScaleMax);
}
float GameData::RandomEmojiTimer() {
  return random().Range(emojiTimerMin, emojiTimerMax);
}

float GameData::GainSuperHitProgress() {
  gainSuperHitProgress = SuperGainTimer > 0 ? GainSuperHitValue / SuperGainTimer : 0;
  return gainSuperHitProgress;
}

}  // namespace game
