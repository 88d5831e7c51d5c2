#pragma once
#include <cstdint>

namespace game {

// The game's collision layers. The food item's phases keep the numbers the level data and the
// collision matrix are written for.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int Floor = 8;             // floors and ramps: walked on, baked
inline constexpr int Walls = 9;             // static walls and pillars: baked as obstacles
inline constexpr int KillZone = 10;         // the trigger below the arena
inline constexpr int FoodLoose = 11;        // rolling free in the arena
inline constexpr int FoodCarried = 12;      // held by a stickman, settled in its hands
inline constexpr int HomeBase = 13;         // base plates and their delivery triggers
inline constexpr int FoodOnPlate = 14;      // delivered, resting on a base
inline constexpr int Stickman = 15;         // a stickman's main body and triggers
inline constexpr int StickmanRagdoll = 16;  // a stickman's bone colliders
inline constexpr int Coin = 17;             // a flying coin: bounces on floors and walls only
inline constexpr int FoodFixed = 20;        // just picked up, settling into the carrier's hands
inline constexpr int FoodSettling = FoodFixed;

inline constexpr std::uint32_t Bit(int layer) {
  return 1u << layer;
}
// What the navigation surface is baked from.
inline constexpr std::uint32_t NavigationMask = Bit(Floor) | Bit(Walls);
}  // namespace Layers

}  // namespace game
