#pragma once
#include "engine/core/component.h"

namespace game {

// Sits on the offer button's animated object: the end of its leaving animation hides the
// offer panel.
class UI_PowerUpRewardedButtonHelper : public engine::Component {
 public:
  void DeactivateTab();

  const engine::MessageTable* messages() const override;
};

}  // namespace game
