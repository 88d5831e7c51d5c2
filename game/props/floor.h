#pragma once
// Marks the arena's floor object.
#include "engine/core/component.h"

namespace game {

class Floor : public engine::Component {};

}  // namespace game
