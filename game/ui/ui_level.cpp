/*
 * Writes the current level number into its label and switches the panel that holds it.
 */
#include "game/ui/ui_level.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/core/game_data.h"

namespace game {

void UI_Level::ActivateTab(bool enable) {
  UpdateLevel();
  if (engine::GameObject* t = tab.get()) t->SetActive(enable);
}

void UI_Level::UpdateLevel() {
  engine::Text* text = levelText.get();
  GameData* data = GameData::Instance();
  if (!text || !data) return;
  // Level 12 with the default prefix reads "关卡12".
  text->text = levelPrefix + std::to_string(data->Level());
}

}  // namespace game
