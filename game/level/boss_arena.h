#pragma once
// A boss level's arena: the boss stands where food would appear, and the opponents' side (base,
// spawner, slingshot) and the food spawner are switched off.

namespace engine {
class Scene;
}  // namespace engine

namespace game {

class Humanoid;
class LevelData;

// The cheat panel's boss, while it asks for one, makes any level a boss level with that boss.
void CheckBossCheat(LevelData& level);

// On a boss level (the cheat panel's boss first, see CheckBossCheat) spawns the level's boss
// template at the food spawner, turned to face the player's side, under the arena; then
// switches the opponents' parts and the food spawner off.
// A template that builds no stickman is reported and the level is played as a plain one. Returns
// the boss; nullptr on a plain level.
Humanoid* SetUpBossArena(engine::Scene& scene, LevelData& level);

}  // namespace game
