#include "game/core/level_settings_manager.h"

#include "engine/core/json_record.h"
#include "engine/core/log.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/services/velmor_imp.h"

namespace game {

void LevelSettingsManager::Awake() {
  GameData = game::GameData::Instance();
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
    return fail(
        "levels_config: levels_cycle_start_from must lie between 1 and levels_cycle_start_at");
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

bool LevelSettingsManager::UpdateLevelSettings() {
  auto* data = GameData.get();
  if (!data) return false;
  // Without a record for the level (the generator's list is still being built) the arena keeps
  // the values its template and the tunables gave it.
  const auto& list = JSON_SAVE_FILE;
  if (!MapLevel(std::max(1, data->Level()), static_cast<int>(list.levelSettings.size()),
                list.levels_cycle_start_at, list.levels_cycle_start_from)
           .valid) {
    return false;
  }
  const LevelSettingsJSON r = CurrentLevelSettingJSON();
  data->needFoodToWin = r.need_items_to_win;
  LevelData* level = data->LevelData();
  if (!level) return false;
  level->BoxesOnOff = r.boxes_on_off;
  // The power-up spawner's schedule joins here with the power-up spawner.
  level->IsBossLevel = r.is_boss_level;
  level->BossPrefab = FindBossByName(r.boss_type);
  level->OpponentsWaitForPlayerToShoot = r.opponents_wait_for_player_to_shoot;
  level->DoctorEvery = std::max(0, r.doctor_every);
  level->ReviveBallEvery = std::max(0, r.revive_ball_every);
  return true;
}

bool LevelSettingsManager::SaveJSON() {
  auto* data = GameData.get();
  return data && data->velmor &&
         data->velmor->SaveUserData(LevelSettingsListJSON::LEVEL_SETTINGS_KEY, JSON_SAVE_FILE);
}

}  // namespace game
