#pragma once
#include "engine/core/component.h"

namespace game {

// Keeps its object hidden until the player has reached `unlockOnLevel`. The level is checked
// once, when the component starts; reaching the level later shows it from the next scene on.
class UnlockOnLevel : public engine::Component {
 public:
  int unlockOnLevel = 1;

 protected:
  void Start() override;
};

}  // namespace game
