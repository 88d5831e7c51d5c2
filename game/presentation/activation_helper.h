#pragma once
// Shows or hides its object; bound to buttons and animations.
#include "engine/core/component.h"

namespace game {

class ActivationHelper : public engine::Component {
 public:
  void SetActiveTrue() { SetActive(true); }
  void SetActiveFalse() { SetActive(false); }
  void SetActive(bool state);
};

}  // namespace game
