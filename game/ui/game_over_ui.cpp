/*
 * Shows and hides one tab object, doing nothing when the tab is unset; Awake stores the current
 * GameData instance.
 */
#include "game/ui/game_over_ui.h"

#include "engine/core/game_object.h"
#include "game/core/game_data.h"

namespace game {

void GameOverUI::Awake() {
  gameData = GameData::Instance();
}

void GameOverUI::ActivateTab() {
  if (engine::GameObject* t = gameOverTab.get()) t->SetActive(true);
}

void GameOverUI::DeactivateTab() {
  if (engine::GameObject* t = gameOverTab.get()) t->SetActive(false);
}

}  // namespace game
