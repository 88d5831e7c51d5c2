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
// A side's colour, lighter, for a super-speed stickman: still its team, plainly not a plain one.
engine::Vec4 SuperSpeedShade(const engine::Vec4& side);
// The outline manager, told about a stickman's material, if the scene has one.
void RegisterOutline(const GameData* data, const std::shared_ptr<engine::Material>& material);

}  // namespace game
