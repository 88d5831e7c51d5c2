#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/template_registry.h"

namespace game {

class GameData;
class LevelData;
class HumanoidPortal;
class Slingshot;

// Places new objects in the arena. A stickman spawner feeds its team's slingshot: while play
// runs it spawns a stickman whenever the slingshot is free, at most once per spawn wait. The
// food spawner places one item at a time, on request, through an animated portal.
// Spawned objects hang under the arena root and get "<name>_<iterator>" as their name.
class Spawner : public engine::Component {
 public:
  float spawnDelayMin = 2;                             // [Units: s] [Limit: <= spawnDelayMax]
  float spawnDelayMax = 2;                             // [Units: s]
  const engine::Template* _object = nullptr;           // what a stickman spawner spawns
  const engine::Template* doctorObject = nullptr;      // the team's doctor, on levels with doctors
  const engine::Template* archerObject = nullptr;      // the team's archer, on levels with archers
  const engine::Template* superSpeedObject = nullptr;  // the team's super-speed stickman
  const engine::Template* reviveBallObject = nullptr;  // loaded instead of a stickman, sometimes
  engine::Ref<game::Slingshot> slingshot;              // without one the timer never spawns
  engine::Ref<HumanoidPortal> portal;
  bool isMultipleSpawnPoints = false;
  std::vector<engine::Ref<HumanoidPortal>> portals;
  engine::Ref<HumanoidPortal> currentPortal;
  int iterator = 0;
  bool isFoodSpawner = false;
  bool isOpponentSpawner = false;
  engine::Ref<game::GameData> GameData;

  // [Units: s] Uniform in [spawnDelayMin, spawnDelayMax].
  float RandomSpawnDelay();
  bool hasPortal() const { return static_cast<bool>(portal); }

  // Starts the spawn routine; a routine still running is not stopped (it ends by itself once
  // play stops). Runs until the first frame on which GameData::IsPlaying is false.
  void StartSpawning();
  // Opens a portal (a random one of `portals` when isMultipleSpawnPoints); it spawns part-way
  // through its animation.
  void SpawnObjectWithPortal();
  // Spawns while the level is played; nullptr otherwise.
  engine::GameObject* SpawnObject();
  // Spawns whether or not the level is played (the start screen uses it). nullptr when nothing
  // was spawned: no template, or the slingshot already holds a stickman.
  engine::GameObject* ForceSpawnObject();

  // The template of the n-th stickman (from 1) on this level: a doctor, an archer or a
  // super-speed one when its count divides n (in that order on a tie), else the plain one.
  const engine::Template* StickmanTemplate(int n) const;

  // Whether the spawn routine would wait now: the slingshot holds something.
  bool IsBlocked() const;

 protected:
  void Awake() override;

 private:
  engine::Routine SpawnRoutine();
  engine::GameObject* SpawnFood();
  // The cheat panel's food kind while it asks for one, else a random one of the list (which
  // holds at least one).
  const engine::Template* FoodTemplate(const game::GameData& data);
  engine::GameObject* SpawnStickman();
  // The level's revive ball is due on this load: the level has them, and someone lies dead.
  bool ReviveBallDue() const;
  engine::GameObject* LoadReviveBall();
  int stickmenSpawned_ = 0;
  int loadsSinceBall_ = 0;
  engine::GameObject* ArenaRoot() const;

  engine::RoutineHandle spawnHandle_;  // the latest; earlier ones may still run
};

// Makes `spawner` the level's food spawner: the record's link, its object, and the record's
// call for the next item.
void SetFoodSpawner(LevelData& level, Spawner* spawner);

}  // namespace game
