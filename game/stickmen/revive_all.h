#pragma once
// The rewarded revive: every dead stickman still in the arena, of either team, comes back in
// the player's team.

namespace game {

class GameData;
class LevelData;

// Returns how many came back. The colour is the friends' side colour of the scene.
int ReviveEveryDead(LevelData& level, const GameData* data);

}  // namespace game
