#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

// The panel of a boss level: the level label and the boss's health bar; it shrinks away when
// the boss is beaten.
class UI_BossFight : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tab;  // the level label
  std::string levelPrefix = "关卡";
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::GameObject> bossHealthBar;  // carries UI_BossHealth
  engine::Ref<engine::Animator> bossFightAnimator;
  std::string disappearKey = "disappear";

  void ActivateTab(bool enable);
  void ActivateLevelTab(bool enable);
  void UpdateLevel();
  // Starts the leaving animation; the panel stays switched on.
  void DisappearAnimated();
};

}  // namespace game
