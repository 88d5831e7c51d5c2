#pragma once
#include "engine/core/component.h"

namespace game {

class GameData;

// A plain panel that can be switched from a control; no game code drives it.
class GameOverUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> gameOverTab;
  engine::Ref<GameData> gameData;

  void ActivateTab();
  void DeactivateTab();

 protected:
  void Awake() override;
};

}  // namespace game
