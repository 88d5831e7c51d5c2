#pragma once
// The pop-ups that say a team has brought a food item home: the team's count of delivered items
// with a word for one item and another for more.
#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace engine {
class Text;
}

namespace game {

class GameData;

class ItemCollectedNotificationUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> PlayerCollectedItemNotification;
  engine::Ref<engine::GameObject> playerItemWord;   // shown for a count of 1
  engine::Ref<engine::GameObject> playerItemsWord;  // shown for a count above 1
  engine::Ref<engine::Text> playerCollectedItemsAmountText;
  engine::Ref<engine::GameObject> EnemyCollectedItemNotification;
  engine::Ref<engine::GameObject> enemyItemWord;
  engine::Ref<engine::GameObject> enemyItemsWord;
  engine::Ref<engine::Text> enemyCollectedItemsAmountText;
  engine::Ref<GameData> gameData;

  // A pop-up that ends during play asks for an interstitial here; the advertisement manager
  // connects to it. Nothing is shown while nobody listens.
  engine::Signal<> InterstitialWanted;

  // After GameData.PlayerFood has counted the delivery.
  void ShowPlayerCollectedItemNotification();
  // After GameData.OpponentFood has counted the delivery.
  void ShowEnemyCollectedItemNotification();
  // Hides both pop-ups; shows no advertisement.
  void HideNotificationsAndShowAd();

 protected:
  void Awake() override;
};

}  // namespace game
