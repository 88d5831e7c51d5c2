#pragma once
// Takes the crates and brick walls out of an arena, for levels that are played without them.

namespace game {

class LevelData;

// Destroys every crate and every brick wall under the arena (bricks with their walls).
void RemoveBoxesAndBricks(LevelData& level);

}  // namespace game
