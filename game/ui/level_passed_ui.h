#pragma once
#include "engine/core/component.h"

namespace game {

class GameData;

// A plain panel that can be switched from a control; no game code drives it.
class LevelPassedUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> levelPassedTab;
  engine::Ref<GameData> gameData;

  void ActivateTab();
  void DeactivateTab();

 protected:
  void Awake() override;
};

}  // namespace game
