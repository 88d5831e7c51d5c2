/*
 * Copies both teams' food counts from the game data into the score texts, on hiding the panel as
 * well as on showing it.
 */
#include "game/ui/ui_score.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/core/game_data.h"

namespace game {

void UI_Score::ActivateTab(bool enable) {
  UpdateScore();
  if (engine::GameObject* t = tab.get()) t->SetActive(enable);
}

void UI_Score::UpdateScore() {
  GameData* data = GameData::Instance();
  // Without game data the texts keep what they last showed.
  if (!data) return;
  if (engine::Text* t = opponentScore.get()) t->text = std::to_string(data->OpponentFood);
  if (engine::Text* t = playerScore.get()) t->text = std::to_string(data->PlayerFood);
}

}  // namespace game
