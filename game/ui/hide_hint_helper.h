#pragma once
#include "engine/core/component.h"

namespace game {

// Hides the aiming hint at the player's first touch: a press or a release of the primary
// pointer. The frame the hint appeared on is left out, so the release of the start button that
// brought the hint up does not take it away again. Reads the scene's engine::Input; without
// that system it does nothing.
class HideHintHelper : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace game
