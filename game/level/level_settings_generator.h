#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/level_settings.h"

namespace game {

class LevelSettingsManager;

// The level-settings generator, a tool for whoever tunes the level list: plays levels 1 to 66
// from the arena templates, records each running level's settings in the manager's list, and
// stores the list under "LEVEL_SETTINGS". The level controller starts it at start-up when the
// manager's `Save` is set.
class LevelSettingsGenerator : public engine::Component {
 public:
  engine::Ref<game::LevelSettingsManager> LevelSettingsManager;

  void SaveGameInfo();
  LevelSettingsJSON RecordOfRunningLevel() const;

 private:
  static constexpr int kGeneratedLevels = 66;
  engine::Routine Generate();
  engine::RoutineHandle generator_;
};

}  // namespace game
