#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template_registry.h"
#include "game/core/level_settings.h"

namespace game {

class GameData;

// Holds the level-settings list from the remote configuration, maps the current level onto it,
// and applies the chosen record to each spawned arena.
class LevelSettingsManager : public engine::Component {
 public:
  LevelSettingsListJSON JSON_SAVE_FILE;
  LevelSettingsListJSON ShippedList;                    // what a bad remote list falls back to
  std::vector<const engine::Template*> LevelsDataBase;  // arenas a record's location can name
  bool Save = false;  // build the list from the arenas at start-up (LevelSettingsGenerator)
  bool Load = true;   // parse the list from the remote configuration at start-up
  engine::Ref<game::GameData> GameData;

  // A fresh copy of the record for the current level, with the overrides of the late levels.
  // A list that cannot be mapped gives a default record (reported once).
  LevelSettingsJSON CurrentLevelSettingJSON() const;
  // The arena named by the current record's location. An unknown name (reported once) takes
  // the shipped record's arena of the same index, else the first arena; nullptr only when there
  // is no arena at all.
  const engine::Template* CurrentLevelPrefab() const;
  const engine::Template* FindArena(const std::string& name) const;
  const engine::Template* FindBossByName(const std::string& name) const;
  // For a boss level whose `name` finds no template: the first boss template, said once per
  // name; nullptr (said once) when there is no boss template at all.
  const engine::Template* FallbackBoss(const std::string& name) const;
  // Applies the current record to the spawned arena's record; false when there is no record
  // for the level or no arena. The spawners' part is the level flow's.
  bool UpdateLevelSettings();
  // Replaces the list with the one in the remote configuration's levels_config, read over the
  // shipped list (MergeLevelList). False (and the list left as it was) when the shipped list is
  // missing or wrong; every reason is reported.
  bool LoadJSON();
  // Parses a levels_config text; false with `error` set when it is not a usable list.
  [[nodiscard]] static bool ParseLevelsConfig(const std::string& text, LevelSettingsListJSON& out,
                                              std::string* error);

  // Stores the list under "LEVEL_SETTINGS".
  [[nodiscard]] bool SaveJSON();

 protected:
  void Awake() override;
};

}  // namespace game
