/*
 * Turns a loaded level into a boss fight, or leaves it a plain level. The cheat is applied first
 * because it can set both the flag and the template that the set-up then reads. The opponents'
 * parts are switched off only once a boss really stands in the arena, so a failed spawn leaves a
 * playable level. Callers should read IsBossLevel after this has run, since it can change either
 * way.
 */
#include "game/level/boss_arena.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/game_data.h"
#include "game/core/home_base.h"
#include "game/core/level_data.h"
#include "game/level/spawner.h"
#include "game/slingshot/slingshot.h"
#include "game/stickmen/humanoid.h"

namespace game {

namespace {
// Switches off the whole game object, not just the component; a level without that part is fine.
void SwitchOff(engine::Component* part) {
  if (part) part->gameObject().SetActive(false);
}
}  // namespace

void CheckBossCheat(LevelData& level) {
  const GameData* data = GameData::Instance();
  if (!data || !data->IsBossCheatEnabled()) return;
  const int i = data->SpawnBossSlider;
  // With three prefabs the slider may be 0 to 2. An empty slot is refused like an index out of
  // range, and the level stays untouched.
  if (i < 0 || i >= static_cast<int>(data->BossPrefabs.size()) || !data->BossPrefabs[i]) {
    engine::LogOnce(engine::LogLevel::Warning, "boss-cheat-range",
                    "the debug boss " + std::to_string(i) + " is not between 0 and " +
                        std::to_string(static_cast<int>(data->BossPrefabs.size()) - 1) +
                        "; the level is played as it is");
    return;
  }
  level.IsBossLevel = true;
  level.BossPrefab = data->BossPrefabs[static_cast<std::size_t>(i)];
}

Humanoid* SetUpBossArena(engine::Scene& scene, LevelData& level) {
  CheckBossCheat(level);
  if (!level.IsBossLevel) return nullptr;
  const engine::Template* prefab = level.BossPrefab;
  engine::GameObject* spot = level.FoodSpawnerPoint.get();
  engine::GameObject* root = nullptr;
  if (prefab) {
    // A level without a food point gets its boss at the arena's own position.
    const engine::Vec3 at = spot ? spot->transform().position() : level.transform().position();
    root = scene.Instantiate(*prefab, at, engine::QuatFromEuler({0, 180, 0}), &level.gameObject());
  }
  Humanoid* boss = root ? root->GetComponent<Humanoid>() : nullptr;
  // Covers a missing template, a failed spawn, an object without a Humanoid and a stickman not
  // marked as a boss. Whatever was built is destroyed, and the flag is cleared so later code
  // treats the level as plain.
  if (!boss || !boss->isBoss) {
    engine::LogOnce(engine::LogLevel::Error, "boss-spawn:" + (prefab ? prefab->name : ""),
                    "the boss template \"" + (prefab ? prefab->name : std::string("NULL")) +
                        "\" built no boss: the level is played as a plain level");
    if (root) scene.Destroy(root);
    level.IsBossLevel = false;
    return nullptr;
  }
  level.Boss = boss;
  SwitchOff(level.OpponentHomeBase());
  SwitchOff(level.OpponentSpawner.get());
  SwitchOff(level.FoodSpawner.get());
  SwitchOff(level.OpponentSlingshot());
  return boss;
}

}  // namespace game
