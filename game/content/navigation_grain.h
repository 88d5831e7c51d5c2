#pragma once
// The grain of the arena's walkable surface, shared by the scene that bakes it and the items that
// cut it: a cut that moves by less than a cell changes no tile.

namespace game {

// [Units: m]
inline constexpr float kNavigationCellSize = 0.25f;

}  // namespace game
