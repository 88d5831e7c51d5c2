/*
 * Builds a settings list by playing through the levels and reading back what each one spawned.
 * SaveGameInfo empties the list and restarts the routine, which sets a level, reloads and starts
 * it through the level controller, waits, and appends the record that RecordOfRunningLevel reads
 * from the game data. The list is stored once, after the last level.
 */
#include "game/level/level_settings_generator.h"

#include "engine/core/log.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/level_settings_manager.h"
#include "game/level/game_core.h"
#include "game/level/spawner.h"

namespace game {

void LevelSettingsGenerator::SaveGameInfo() {
  if (auto* manager = LevelSettingsManager.get()) manager->JSON_SAVE_FILE = LevelSettingsListJSON{};
  RestartRoutine(generator_, Generate());
}

LevelSettingsJSON LevelSettingsGenerator::RecordOfRunningLevel() const {
  LevelSettingsJSON r;
  GameData* data = GameData::Instance();
  if (!data) return r;
  r.level = data->Level();
  r.need_items_to_win = data->NeedFoodToWin();
  const engine::Template* arena = data->CurrentLevelPrefab();
  r.location = arena ? arena->name : "NULL";
  // Without level data the fields set below keep the record's defaults.
  if (const LevelData* level = data->LevelData()) {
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

engine::Routine LevelSettingsGenerator::Generate() {
  GameData* data = GameData::Instance();
  if (!data || !LevelSettingsManager) co_return;
  // The list being built cannot choose the arenas: the levels are played from the arena
  // templates in level order while it is built.
  const bool wasRemote = data->IsLoadingFromRemote;
  data->IsLoadingFromRemote = false;
  LevelSettingsManager->JSON_SAVE_FILE.levelSettings.clear();
  data->SetLevel(1);
  // The condition sees the level set by the previous pass, so after level 65 one more pass runs
  // and records level 66; the next test, 66 < 66, then ends the loop.
  for (int k = 1; data->Level() < kGeneratedLevels; ++k) {
    data->SetLevel(k);
    if (auto* core = GameCore::Instance()) {
      core->Reload();
      core->StartGame();
    }
    co_await engine::WaitForSeconds{0.2f};
    // The manager is fetched again after the wait, since the reference may have emptied while the
    // routine was suspended.
    if (auto* manager = LevelSettingsManager.get())
      manager->JSON_SAVE_FILE.levelSettings.push_back(RecordOfRunningLevel());
  }
  co_await engine::NextFrame{};
  data->IsLoadingFromRemote = wasRemote;
  auto* manager = LevelSettingsManager.get();
  if (!manager || !manager->SaveJSON()) {
    engine::LogError("the generated level settings could not be stored");
    co_return;
  }
  engine::LogInfo("level settings generated: " +
                  std::to_string(manager->JSON_SAVE_FILE.levelSettings.size()) + " levels stored");
}

}  // namespace game
