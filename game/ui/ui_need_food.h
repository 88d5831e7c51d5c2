#pragma once
#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

// How many items a team needs on its base to win the level.
class UI_NeedFood : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tab;
  engine::Ref<engine::Text> needFoodAmount;

  // Refreshes the text, then shows or hides the panel.
  void ActivateTab(bool enable);
  void UpdateNeedFoodAmount();
};

}  // namespace game
