/*
 * Turns the configured level list into the settings and the arena of the level being played.
 * Loading parses the shipped text strictly into ShippedList, then lays the remote text over it to
 * make JSON_SAVE_FILE, which the lookups read. A level maps to two records, one for gameplay
 * values and one for the location and boss type, and both are combined on each request.
 * UpdateLevelSettings writes the result into the spawned arena, so it has to run after the arena
 * exists. Names that match no template fall back to another one and are logged once.
 */
#include "game/core/level_settings_manager.h"

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/level_list_merge.h"
#include "game/services/velmor_imp.h"

namespace game {

// The reference must be set first, since LoadJSON reaches the configuration through it.
void LevelSettingsManager::Awake() {
  GameData = game::GameData::Instance();
  if (Load) LoadJSON();
}

// Works on a local list and moves it to `out` only after the last check, so a failed parse leaves
// the caller's list untouched. Unlike MergeLevelList it repairs nothing: one failed check rejects
// the whole text.
bool LevelSettingsManager::ParseLevelsConfig(const std::string& text, LevelSettingsListJSON& out,
                                             std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (text.empty()) return fail("levels_config is empty");
  LevelSettingsListJSON list;
  std::string why;
  if (!engine::ParseJsonRecord(text, list, "levels_config", &why)) return fail(why);
  if (list.levelSettings.empty()) return fail("levels_config lists no level");
  if (list.levels_cycle_start_from >= list.levels_cycle_start_at ||
      list.levels_cycle_start_from < 1) {
    return fail(
        "levels_config: levels_cycle_start_from must lie between 1 and levels_cycle_start_at");
  }
  // Levels before the cycle's start each need their own arena record: a cycle starting at 67 needs
  // at least 66.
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
  const RemoteGameConfig& config = data->velmor->publisher().GameConfig();
  // Without a separate shipped text the remote one stands in for it. It must then pass the strict
  // parse, and the comparison below finds the two equal.
  const std::string& shippedText =
      config.shipped_levels_config.empty() ? config.levels_config : config.shipped_levels_config;
  std::string error;
  if (!ParseLevelsConfig(shippedText, ShippedList, &error)) {
    engine::LogError("level settings not loaded: " + error);
    return false;
  }
  // Equal texts leave nothing to merge. The records are still deep-copied, so that the two lists
  // do not share their power_ups_types.
  if (config.levels_config == shippedText) {
    JSON_SAVE_FILE = ShippedList;
    for (auto& r : JSON_SAVE_FILE.levelSettings) r = r.DeepCopy();
    return true;
  }
  std::vector<std::string> problems;
  JSON_SAVE_FILE = MergeLevelList(config.levels_config, ShippedList, &problems);
  for (const auto& p : problems) engine::LogError("remote level settings: " + p);
  return true;
}

// With 70 records and a cycle from 7 at 67, level 71 takes its gameplay from record 0, as 70 % 70
// is 0, and its arena from record 10, as 70 steps back by 60.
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
  // The clone shares power_ups_types with the stored record. Only plain members are changed below;
  // editing that list through the result would change the stored settings too.
  LevelSettingsJSON r = list.levelSettings[static_cast<std::size_t>(map.indices.gameplay)].Clone();
  if (data && level >= data->levelToUnlockAllPUAndBosses) {
    r.opponents_wait_for_player_to_shoot = false;
    r.power_ups_on_off = true;
    r.need_items_to_win = 4;
    r.opponents_hp_mult = 1;
  }
  // is_boss_level stays with the gameplay record while boss_type comes from this one, so the two
  // can stem from different records.
  const auto& arena = list.levelSettings[static_cast<std::size_t>(map.indices.arena)];
  r.location = arena.location;
  r.boss_type = arena.boss_type;
  return r;
}

const engine::Template* LevelSettingsManager::FindArena(const std::string& name) const {
  for (const engine::Template* t : LevelsDataBase) {
    if (t && t->name == name) return t;
  }
  return nullptr;
}

const engine::Template* LevelSettingsManager::CurrentLevelPrefab() const {
  const std::string location = CurrentLevelSettingJSON().location;
  if (const engine::Template* t = FindArena(location)) return t;
  // An unknown name plays the shipped arena of the record's index, else the first arena.
  const engine::Template* fallback = nullptr;
  // Mapped a second time because the settings record does not carry the index it came from.
  const auto* data = GameData.get();
  const int level = data ? std::max(1, data->Level()) : 1;
  const auto& list = JSON_SAVE_FILE;
  const LevelIndexResult map = MapLevel(level, static_cast<int>(list.levelSettings.size()),
                                        list.levels_cycle_start_at, list.levels_cycle_start_from);
  // Used only if the mapping is valid. The shipped size is checked separately, since the merged
  // list can be longer than the shipped one.
  const auto index = static_cast<std::size_t>(map.indices.arena);
  if (map.valid && index < ShippedList.levelSettings.size())
    fallback = FindArena(ShippedList.levelSettings[index].location);
  // Runs only while no fallback is found, and passes over null entries.
  for (auto it = LevelsDataBase.begin(); !fallback && it != LevelsDataBase.end(); ++it)
    fallback = *it;
  // The location is part of the key, so each unknown name is reported once.
  engine::LogOnce(engine::LogLevel::Error, "arena:" + location,
                  "no arena template named \"" + location + "\"" +
                      (fallback ? "; playing " + fallback->name + " instead" : std::string()));
  return fallback;
}

const engine::Template* LevelSettingsManager::FindBossByName(const std::string& name) const {
  const auto* data = GameData.get();
  if (!data) return nullptr;
  for (const engine::Template* t : data->BossPrefabs) {
    if (t && t->name == name) return t;
  }
  return nullptr;
}

const engine::Template* LevelSettingsManager::FallbackBoss(const std::string& name) const {
  const auto* data = GameData.get();
  const engine::Template* first =
      data && !data->BossPrefabs.empty() ? data->BossPrefabs.front() : nullptr;
  if (first) {
    engine::LogOnce(
        engine::LogLevel::Warning, "boss:" + name,
        "no boss template named \"" + name + "\"; the boss level takes \"" + first->name + "\"");
  } else {
    engine::LogOnce(engine::LogLevel::Error, "boss-none",
                    "no boss templates: boss levels are played as plain levels");
  }
  return first;
}

bool LevelSettingsManager::UpdateLevelSettings() {
  auto* data = GameData.get();
  if (!data) return false;
  // Without a record for the level (the generator's list is still being built) the arena keeps
  // the values its template and the tunables gave it.
  const auto& list = JSON_SAVE_FILE;
  // Checked before asking for the record, because CurrentLevelSettingJSON answers an unmapped
  // level with defaults, which would overwrite the arena's own values.
  if (!MapLevel(std::max(1, data->Level()), static_cast<int>(list.levelSettings.size()),
                list.levels_cycle_start_at, list.levels_cycle_start_from)
           .valid) {
    return false;
  }
  const LevelSettingsJSON r = CurrentLevelSettingJSON();
  // Kept in the game data rather than the arena, so it is set even if the missing arena makes this
  // return false.
  data->needFoodToWin = r.need_items_to_win;
  LevelData* level = data->LevelData();
  if (!level) return false;
  level->BoxesOnOff = r.boxes_on_off;
  // The power-up fields reach the arena's power-up spawner through the level flow, which sits
  // above the power-ups.
  level->IsBossLevel = r.is_boss_level;
  // Looked up on plain levels too, where it may stay null; only boss levels take the fallback.
  level->BossPrefab = FindBossByName(r.boss_type);
  if (level->IsBossLevel && !level->BossPrefab) level->BossPrefab = FallbackBoss(r.boss_type);
  // A boss level without a boss would have nothing to win: it is played as a plain level.
  if (level->IsBossLevel && !level->BossPrefab) level->IsBossLevel = false;
  level->OpponentsWaitForPlayerToShoot = r.opponents_wait_for_player_to_shoot;
  // A list loaded without a merge has not been through Mend, and Mend leaves revive_ball_every
  // alone, so negative values can arrive here. They become 0, meaning none.
  level->DoctorEvery = std::max(0, r.doctor_every);
  level->ArcherEvery = std::max(0, r.archer_every);
  level->SuperSpeedEvery = std::max(0, r.super_speed_every);
  level->ReviveBallEvery = std::max(0, r.revive_ball_every);
  return true;
}

// Stores the merged list, not ShippedList. Also false when there is no game data or service to
// save through.
bool LevelSettingsManager::SaveJSON() {
  auto* data = GameData.get();
  return data && data->velmor &&
         data->velmor->SaveUserData(LevelSettingsListJSON::LEVEL_SETTINGS_KEY, JSON_SAVE_FILE);
}

}  // namespace game
