/*
 * Shows or hides the panel object it refers to; with an empty reference both calls do nothing.
 */
#include "game/ui/level_passed_ui.h"

#include "engine/core/game_object.h"
#include "game/core/game_data.h"

namespace game {

void LevelPassedUI::Awake() {
  gameData = GameData::Instance();
}

void LevelPassedUI::ActivateTab() {
  if (engine::GameObject* t = levelPassedTab.get()) t->SetActive(true);
}

void LevelPassedUI::DeactivateTab() {
  if (engine::GameObject* t = levelPassedTab.get()) t->SetActive(false);
}

}  // namespace game
