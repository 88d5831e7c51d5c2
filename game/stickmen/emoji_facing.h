#pragma once
// Keeps an emoji's face turned to the main camera, upright, wherever the camera goes.
#include "engine/core/component.h"

namespace game {

class EmojiFacing : public engine::Component {
 protected:
  void LateUpdate() override;
};

}  // namespace game
