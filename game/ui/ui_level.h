#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

// The level number at the top of the screen: the prefix followed by the number, no separator.
class UI_Level : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tab;
  std::string levelPrefix = "关卡";
  engine::Ref<engine::Text> levelText;

  // Refreshes the text, then shows or hides the panel.
  void ActivateTab(bool enable);
  void UpdateLevel();
};

}  // namespace game
