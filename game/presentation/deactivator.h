#pragma once
// Hides its object; called by the end of an animation.
#include "engine/core/component.h"

namespace game {

class Deactivator : public engine::Component {
 public:
  void Deactivate();
};

}  // namespace game
