/*
 * Shows one pop-up for each team with the delivered count read from GameData. The count must be
 * raised before the call, since the number is read once and not followed afterwards. Both teams go
 * through the same Show helper.
 */
#include "game/ui/item_collected_notification_ui.h"

#include <string>

#include "engine/ui/graphic.h"
#include "game/core/game_data.h"

namespace game {

namespace {
void Show(engine::GameObject* popUp, engine::GameObject* one, engine::GameObject* many,
          engine::Text* amount, int count) {
  if (!popUp) return;
  // Shown again from the start even when the last one is still up.
  popUp->SetActive(false);
  popUp->SetActive(true);
  if (amount) amount->text = std::to_string(count);
  // A count of 0 hides both words and leaves just the number.
  if (one) one->SetActive(count == 1);
  if (many) many->SetActive(count > 1);
}
}  // namespace

void ItemCollectedNotificationUI::Awake() {
  gameData = GameData::Instance();
}

void ItemCollectedNotificationUI::ShowPlayerCollectedItemNotification() {
  // Looked up again here in case the game data did not exist yet when Awake ran; still without it,
  // no pop-up appears.
  if (!gameData) gameData = GameData::Instance();
  const GameData* data = gameData.get();
  if (!data) return;
  Show(PlayerCollectedItemNotification.get(), playerItemWord.get(), playerItemsWord.get(),
       playerCollectedItemsAmountText.get(), data->PlayerFood);
}

void ItemCollectedNotificationUI::ShowEnemyCollectedItemNotification() {
  if (!gameData) gameData = GameData::Instance();
  const GameData* data = gameData.get();
  if (!data) return;
  Show(EnemyCollectedItemNotification.get(), enemyItemWord.get(), enemyItemsWord.get(),
       enemyCollectedItemsAmountText.get(), data->OpponentFood);
}

// Switches the objects off directly, so InterstitialWanted is not emitted here.
void ItemCollectedNotificationUI::HideNotificationsAndShowAd() {
  if (engine::GameObject* p = PlayerCollectedItemNotification.get()) p->SetActive(false);
  if (engine::GameObject* e = EnemyCollectedItemNotification.get()) e->SetActive(false);
}

}  // namespace game
