#pragma once
// The colours of the two sides, as the colour themes hold them.
#include <memory>

#include "engine/core/math.h"

namespace engine {
class Material;
}

namespace game {

class GameData;

// The friends' or the opponents' colour; the regular pair when the scene has no colours manager.
engine::Vec4 SideColor(const GameData* data, bool friends);
// The outline manager, told about a stickman's material, if the scene has one.
void RegisterOutline(const GameData* data, const std::shared_ptr<engine::Material>& material);

}  // namespace game
