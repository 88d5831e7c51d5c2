#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace game {

// The level-passed screen. Two forms: `tab` while money and upgrades are on, `tabNoMeta` with only
// the next-level button otherwise; the plain form shows up 1.5 s after it is asked for. Both say
// the outcome in their title and what the level paid with the new balance in one line of text
// (the place a money bar takes later). The component sits on an object that stays active, so the
// wait runs while both forms are hidden.
class UI_LevelPassed : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tab;
  engine::Ref<engine::GameObject> tabNoMeta;
  engine::Ref<engine::Text> earnedMoneyText;
  engine::Ref<engine::Text> earnedMoneyTextNoMeta;
  // Given the data hub's words for a win as they show.
  std::vector<engine::Ref<engine::Text>> titleTexts;
  engine::Ref<engine::GameObject> moneyMultButton;
  engine::Ref<engine::GameObject> nextLevelButton;
  engine::Ref<engine::GameObject> noThanksButton;
  std::string rewardedPlace = "MoneyMult";
  float noMetaDelay = 1.5f;  // [Units: s] scaled

  void ActivateTab(bool enable);
  // The money multiplier has been paid: the next-level button replaces the other two.
  void MoneyMultiplied();

  // "本关 +105 金币   余额 205": the level's pay and the balance it went into.
  static std::string MoneyLine(int earned, int balance);
  // Writes the title and the money line from the data hub and the money manager.
  void RefreshTexts();
  // What the win paid into the balance, taken when the win happens: coins that land later
  // still count up MoneyEarnedOnLevel but are not in that balance. -1: none noted, the money
  // manager's count is shown.
  int paidOnWin = -1;

 private:
  void DelayedTabActivationNoMeta();
};

}  // namespace game
