#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

// The level-passed screen. Two forms: `tab` with the level's pay while money and upgrades are
// on, `tabNoMeta` with only the next-level button otherwise; the plain form shows up 1.5 s after
// it is asked for. The component sits on an object that stays active, so the wait runs while
// both forms are hidden.
class UI_LevelPassed : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tab;
  engine::Ref<engine::GameObject> tabNoMeta;
  engine::Ref<engine::Text> earnedMoneyText;
  engine::Ref<engine::GameObject> moneyMultButton;
  engine::Ref<engine::GameObject> nextLevelButton;
  engine::Ref<engine::GameObject> noThanksButton;
  std::string rewardedPlace = "MoneyMult";
  float noMetaDelay = 1.5f;  // [Units: s] scaled

  void ActivateTab(bool enable);
  // The money multiplier has been paid: the next-level button replaces the other two.
  void MoneyMultiplied();

 private:
  void DelayedTabActivationNoMeta();
};

}  // namespace game
