#pragma once
// The button- and animation-facing side of a Flash: shows the flash's object, which plays and
// hides itself.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

class FlashUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> flash;  // carries a Flash

  // Replays from the start when the flash is still showing.
  void Flash();
};

}  // namespace game
