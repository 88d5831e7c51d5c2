/*
 * Lets a message named "DeactivateTab" close the rewarded power-ups offer, which is reached
 * through the game UI.
 */
#include "game/ui/ui_power_up_rewarded_button_helper.h"

#include "engine/core/message_table.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_power_ups_rewarded.h"

namespace game {

void UI_PowerUpRewardedButtonHelper::DeactivateTab() {
  GameUI* ui = GameUI::Instance();
  if (UI_PowerUpsRewarded* offer = ui ? ui->PowerUpsRewardedUI.get() : nullptr)
    offer->ActivateTab(false);
}

const engine::MessageTable* UI_PowerUpRewardedButtonHelper::messages() const {
  using H = UI_PowerUpRewardedButtonHelper;
  // Built on the first call and shared by all instances, so the returned pointer stays valid after
  // the call.
  static const engine::MessageTable table =
      engine::MessageTable::Of<H>({{"DeactivateTab", &H::DeactivateTab}});
  return &table;
}

}  // namespace game
