/*
 * Lets stickman code ask for a side's colour or register a material without caring whether the
 * scene has the managers: a null game data pointer or manager leads to a constant colour or to no
 * action.
 */
#include "game/stickmen/side_colors.h"

#include "game/core/game_data.h"
#include "game/themes/colors_manager.h"
#include "game/themes/outline_manager.h"

namespace game {

engine::Vec4 SideColor(const GameData* data, bool friends) {
  const ColorsManager* colors = data ? data->ColorsManager.get() : nullptr;
  if (!colors) return friends ? kRegularSideColors.friends : kRegularSideColors.opponents;
  return friends ? colors->FriendsColor() : colors->OpponentColor();
}

void RegisterOutline(const GameData* data, const std::shared_ptr<engine::Material>& material) {
  if (OutlineManager* outlines = data ? data->OutlineManager.get() : nullptr)
    outlines->AddMaterial(material);
}

engine::Vec4 SuperSpeedShade(const engine::Vec4& side) {
  constexpr float kLighter = 0.45f;  // part of the way to white
  // Alpha is kept; a channel at 0.2 becomes 0.2 + 0.8 * 0.45 = 0.56.
  return {glm::mix(engine::Vec3(side), engine::Vec3(1), kLighter), side.a};
}

}  // namespace game
