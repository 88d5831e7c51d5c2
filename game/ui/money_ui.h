#pragma once
#include "engine/core/component.h"

namespace game {

class MoneyBar;

// The two money bars of the canvas: the balance on the start screen, the level's earnings
// during play. Shows one and hides the other.
class MoneyUI : public engine::Component {
 public:
  engine::Ref<MoneyBar> MoneyBarGeneral;
  engine::Ref<MoneyBar> MoneyBarEarned;

  void ShowMainMoneyBar();
  void ShowEarnedMoneyBar();
};

}  // namespace game
