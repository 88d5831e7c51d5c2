#include "game/core/level_settings_manager.h"

#include "engine/core/json_record.h"
#include "engine/core/log.h"
#include "game/core/game_core.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/spawner.h"
#include "game/services/velmor_imp.h"

namespace game {

void LevelSettingsManager::Awake() {
  GameData = game::GameData::Instance();
  if (Save) SaveGameInfo();
  if (Load) LoadJSON();
}

bool LevelSettingsManager::ParseLevelsConfig(const std::string& text, LevelSettingsListJSON& out,
                                             std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (text.empty()) return fail("levels_config is empty");
  LevelSettingsListJSON list;
  try {
    list = engine::ParseRecord<LevelSettingsListJSON>(text, "levels_config");
  } catch (const engine::JsonRecordError& e) {
    return fail(e.what());
  }
  if (list.levelSettings.empty()) return fail("levels_config lists no level");
  if (list.levels_cycle_start_from >= list.levels_cycle_start_at ||
      list.levels_cycle_start_from < 1) {
    return fail("levels_config: levels_cycle_start_from must lie between 1 and levels_cycle_start_at");
  }
  if (static_cast<int>(list.levelSettings.size()) < list.levels_cycle_start_at - 1) {
    return fail("levels_config: " + std::to_string(list.levelSettings.size()) +
                " levels, but the cycle starting at level " +
                std::to_string(list.levels_cycle_start_at) + " needs " +
                std::to_string(list.levels_cycle_start_at - 1));
  }
  out = std::move(list);
  return true;
}

bool LevelSettingsManager::LoadJSON() {
  auto* data = GameData.get();
  if (!data || !data->velmor) return false;
  std::string error;
  if (!ParseLevelsConfig(data->velmor->publisher().GameConfig().levels_config, JSON_SAVE_FILE,
                         &error)) {
    engine::LogError("level settings not loaded: " + error);
    return false;
  }
  return true;
}

LevelSettingsJSON LevelSettingsManager::CurrentLevelSettingJSON() const {
  const auto* data = GameData.get();
  const int level = data ? std::max(1, data->Level()) : 1;
  const auto& list = JSON_SAVE_FILE;
  LevelIndexResult map = MapLevel(level, static_cast<int>(list.levelSettings.size()),
                                  list.levels_cycle_start_at, list.levels_cycle_start_from);
  if (!map.valid) {
    engine::LogOnce(engine::LogLevel::Error, "level-settings-unmapped",
                    "level " + std::to_string(level) +
                        " has no level settings; playing with the default settings");
    return LevelSettingsJSON{};
  }
  LevelSettingsJSON r = list.levelSettings[static_cast<std::size_t>(map.indices.gameplay)].Clone();
  if (data && level >= data->levelToUnlockAllPUAndBosses) {
    r.opponents_wait_for_player_to_shoot = false;
    r.power_ups_on_off = true;
    r.need_items_to_win = 4;
    r.opponents_hp_mult = 1;
  }
  const auto& arena = list.levelSettings[static_cast<std::size_t>(map.indices.arena)];
  r.location = arena.location;
  r.boss_type = arena.boss_type;
  return r;
}

const engine::Template* LevelSettingsManager::CurrentLevelPrefab() const {
  const std::string location = CurrentLevelSettingJSON().location;
  for (const engine::Template* t : LevelsDataBase) {
    if (t && t->name == location) return t;
  }
  engine::LogOnce(engine::LogLevel::Error, "arena:" + location,
                  "no arena template named \"" + location + "\"");
  return nullptr;
}

const engine::Template* LevelSettingsManager::FindBossByName(const std::string& name) const {
  const auto* data = GameData.get();
  if (!data) return nullptr;
  for (const engine::Template* t : data->BossPrefabs) {
    if (t && t->name == name) return t;
  }
  return nullptr;
}

void LevelSettingsManager::UpdateLevelSettings() {
  auto* data = GameData.get();
  if (!data) return;
  // Without a record for the level (the generator's list is still being built) the arena keeps
  // the values its template and the tunables gave it.
  const auto& list = JSON_SAVE_FILE;
  if (!MapLevel(std::max(1, data->Level()), static_cast<int>(list.levelSettings.size()),
                list.levels_cycle_start_at, list.levels_cycle_start_from)
           .valid) {
    return;
  }
  const LevelSettingsJSON r = CurrentLevelSettingJSON();
  data->needFoodToWin = r.need_items_to_win;
  LevelData* level = data->LevelData();
  if (!level) return;
  level->BoxesOnOff = r.boxes_on_off;
  // The power-up spawner's schedule joins here with the power-up spawner.
  level->IsBossLevel = r.is_boss_level;
  level->BossPrefab = FindBossByName(r.boss_type);
  if (Spawner* opponents = level->OpponentSpawner.get()) {
    opponents->spawnDelayMin = r.opponents_spawn_timer_min;
    opponents->spawnDelayMax = r.opponents_spawn_timer_max;
  }
  level->OpponentsWaitForPlayerToShoot = r.opponents_wait_for_player_to_shoot;
}

void LevelSettingsManager::SaveGameInfo() {
  JSON_SAVE_FILE = LevelSettingsListJSON{};
  RestartRoutine(generator_, Generate());
}

LevelSettingsJSON LevelSettingsManager::RecordOfRunningLevel() const {
  LevelSettingsJSON r;
  const auto* data = GameData.get();
  if (!data) return r;
  r.level = data->Level();
  r.need_items_to_win = data->NeedFoodToWin();
  const engine::Template* arena = data->CurrentLevelPrefab();
  r.location = arena ? arena->name : "NULL";
  if (const LevelData* level = const_cast<game::GameData*>(data)->LevelData()) {
    r.boxes_on_off = level->BoxesOnOff;
    r.is_boss_level = level->IsBossLevel;
    r.boss_type = level->BossPrefab ? level->BossPrefab->name : "NULL";
    r.opponents_wait_for_player_to_shoot = level->OpponentsWaitForPlayerToShoot;
    if (const Spawner* opponents = level->OpponentSpawner.get()) {
      r.opponents_spawn_timer_min = opponents->spawnDelayMin;
      r.opponents_spawn_timer_max = opponents->spawnDelayMax;
    }
  }
  // The power-up schedule and the boss's health join with the power-up spawner and the boss.
  return r;
}

engine::Routine LevelSettingsManager::Generate() {
  auto* data = GameData.get();
  if (!data) co_return;
  // The list being built cannot choose the arenas: the levels are played from the arena
  // templates in level order while it is built.
  const bool wasRemote = data->IsLoadingFromRemote;
  data->IsLoadingFromRemote = false;
  JSON_SAVE_FILE.levelSettings.clear();
  data->SetLevel(1);
  for (int k = 1; data->Level() < kGeneratedLevels; ++k) {
    data->SetLevel(k);
    if (auto* core = GameCore::Instance()) {
      core->Reload();
      core->StartGame();
    }
    co_await engine::WaitForSeconds{0.2f};
    JSON_SAVE_FILE.levelSettings.push_back(RecordOfRunningLevel());
  }
  co_await engine::NextFrame{};
  data->IsLoadingFromRemote = wasRemote;
  SaveJSON();
  engine::LogInfo("CHECK");
}

bool LevelSettingsManager::SaveJSON() {
  auto* data = GameData.get();
  return data && data->velmor &&
         data->velmor->SaveUserData(LevelSettingsListJSON::LEVEL_SETTINGS_KEY, JSON_SAVE_FILE);
}

}  // namespace game
