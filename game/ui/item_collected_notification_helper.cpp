/*
 * Switches its own object off after a real-time wait that starts when the object is enabled, or at
 * once on a direct call.
 */
#include "game/ui/item_collected_notification_helper.h"

#include "engine/core/game_object.h"
#include "game/core/game_data.h"
#include "game/ui/game_ui.h"
#include "game/ui/item_collected_notification_ui.h"

namespace game {

void ItemCollectedNotificationHelper::OnEnable() {
  // Enabling again starts the wait over: a pop-up shown again after 1 s closes 1.6 s later, not
  // 0.6 s.
  if (showSeconds > 0) RestartRoutine(close_, CloseLater());
}

engine::Routine ItemCollectedNotificationHelper::CloseLater() {
  co_await engine::WaitForSecondsRealtime{showSeconds};
  HideNotificationAndShowAds();
}

void ItemCollectedNotificationHelper::HideNotificationAndShowAds() {
  const GameData* data = GameData::Instance();
  if (showAds && data && data->IsPlaying) {
    const GameUI* ui = GameUI::Instance();
    if (ItemCollectedNotificationUI* n = ui ? ui->ItemCollectedNotificationUI.get() : nullptr)
      n->InterstitialWanted.Emit();
  }
  gameObject().SetActive(false);
}

}  // namespace game
