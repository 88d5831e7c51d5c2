#pragma once
#include "engine/core/component.h"

namespace game {

// The screen before play: the start button over the arena.
class UI_StartScreen : public engine::Component {
 public:
  engine::Ref<engine::GameObject> startTab;

  void Activate(bool state);
};

}  // namespace game
