/*
 * Writes the number of items needed to win into its label and switches the panel.
 */
#include "game/ui/ui_need_food.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/core/game_data.h"

namespace game {

void UI_NeedFood::ActivateTab(bool enable) {
  UpdateNeedFoodAmount();
  if (engine::GameObject* t = tab.get()) t->SetActive(enable);
}

void UI_NeedFood::UpdateNeedFoodAmount() {
  engine::Text* text = needFoodAmount.get();
  GameData* data = GameData::Instance();
  // Without a label or data hub the old text stays, while ActivateTab still switches the panel.
  if (!text || !data) return;
  text->text = std::to_string(data->NeedFoodToWin());
}

}  // namespace game
