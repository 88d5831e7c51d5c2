#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/powerups/power_ups_type.h"

namespace engine {
class GameObject;
}

namespace game {

class GameData;
struct LevelSettingsJSON;

// One per arena with spawn points: while the level is played it puts pickups on free spawn
// points at random intervals, up to a cap per level. The level settings give its list of kinds
// and its timers; the late levels and the debug overrides replace them when it starts.
class PowerUpSpawner : public engine::Component {
 public:
  bool IS_ACTIVE = true;
  engine::Ref<engine::GameObject> SpawnPointParent;
  engine::Ref<engine::GameObject> PowerUpsParent;
  std::vector<engine::Ref<engine::GameObject>> SpawnPoints;      // free
  std::vector<engine::Ref<engine::GameObject>> AllSpawnPoints;   // every one, never changed
  std::vector<engine::Ref<engine::GameObject>> BusySpawnPoints;  // entry k holds PowerUps[k]
  std::vector<engine::Ref<engine::GameObject>> PowerUps;
  float spawnPowerUpTimerMin = 3;    // [Units: s]
  float firstPowerUpSpawnTimer = 3;  // [Units: s]
  float spawnPowerUpTimerMax = 30;   // [Units: s]
  bool IsPowerUpFirstSpawn = true;
  PowerUpsType FirstSpawnFor = PowerUpsType::Random;
  int availablePowerUpsEnum = 0;  // bit i selects kind i; the list of a level without settings
  std::vector<PowerUpsType> canSpawnPowerUps;  // repeats weigh the draw
  bool isInited = false;
  int powerUpsCanBeSpawned = 20;
  int powerUpsSpawned = 0;
  int clonesAmountMin = 2;
  int clonesAmountMax = 7;
  engine::RoutineHandle spawnRoutine;
  engine::Ref<game::GameData> GameData;
  // The kinds caught in this level, in catch order.
  std::vector<PowerUpsType> caughtPowerUps;

  // [Units: s] from spawnPowerUpTimerMin to spawnPowerUpTimerMax (a reversed pair is swapped).
  float SpawnPowerUpTimerRandom();
  int RandomClonesAmount();

  // The level record's power-up fields.
  void ApplyLevelSettings(const LevelSettingsJSON& settings);
  void InitSpawnPoints();
  void UpdateSpawnablePowerUps();
  void InitPUSpawnArray(const std::vector<std::string>& values);
  static PowerUpsType GetPUbyString(const std::string& value);
  void InitPUFirstSpawn(const std::string& value);
  void UnlockAllPowerUps();
  void UpdateSpawnTimersAndCloneAmount();
  void UpdatePowerUpsAccordingToCheatPanel();
  void CheckPowerUpSpawnSpeedCheat();

  // A new first delay each time; the count and the first kind go on from where they were.
  void StartPowerUpSpawning();
  void StopPowerUpSpawning();
  engine::GameObject* SpawnPowerUp();
  // The pickup was caught: its spawn point is free again.
  void PowerUpUsed(engine::GameObject* powerUp);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine SpawnRoutine();
  bool updated_ = false;  // UpdateSpawnablePowerUps has run
};

}  // namespace game
