#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template_registry.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "game/core/user_data.h"
#include "game/core/who_win.h"

namespace game {

class ColorsManager;
class LevelData;
class LevelSettingsManager;
class OutlineManager;
class MoneyManager;
class PowerUpManager;
class PowerUpRewardedManager;
class StatsUpgradeManager;
class VelmorImp;

// Index into a list of `count` level templates for a level: levels below `levelToUnlockAll`
// cycle from the first template, later ones are shifted by six. -1 for an empty list.
int LevelTemplateIndex(int level, int count, int levelToUnlockAll);

// The data hub of the game scene: shared state of the running level, the game's tunables, scene
// tags, and the player's progress, which it stores on every change.
class GameData : public engine::Component {
 public:
  // The scene's one GameData, found by type and cached; nullptr when there is none.
  static GameData* Instance();

  // --- Scene tags ---
  static constexpr const char* SlingshotShootPosTag = "SlignshotShootPos";
  static constexpr const char* FloorTag = "Floor";
  static constexpr const char* FoodTag = "Food";
  static constexpr const char* PlayerStickmanTag = "PlayerStickman";
  static constexpr const char* OpponentTag = "Opponent";
  static constexpr const char* HeadTag = "Head";
  static constexpr const char* PlayerBaseTag = "PlayerBase";
  static constexpr const char* OpponentBaseTag = "OpponentBase";
  static constexpr const char* DeathTriggerTag = "DeathTrigger";
  static constexpr const char* ReviveBallTag = "ReviveBall";  // a revive ball's root

  static constexpr int USER_DATA_VERSION = 1;

  // --- Tunables (scene values) ---
  std::vector<int> needFoodList{1, 2, 3};
  std::vector<int> needFoodLevel{0, 3, 5};
  int needFoodToWin = 0;
  float spawnDelayForOpponentMin = 0;  // [Units: s]
  float spawnDelayForOpponentMax = 3;  // [Units: s]
  int levelToRemoveSpawnDelay = 6;
  float currentSpawnDelayForOpponent = 0;  // [Units: s]
  const engine::Template* LEVEL_DEBUG = nullptr;
  bool isDebugLevels = false;
  std::vector<const engine::Template*> debugLevelsPrefab;
  std::vector<const engine::Template*> levelPrefabs;
  std::vector<const engine::Template*> BossPrefabs;
  // The boss's effects and what a won boss level leaves over the spot it stood on.
  const engine::Template* BossSwingParticle = nullptr;  // the swing's trail
  const engine::Template* BossJumpParticle = nullptr;   // the stomp's ring
  const engine::Template* FinalTextPrefab = nullptr;    // a 3D text; the winner's words are set
  const engine::Template* FireworksPrefab = nullptr;
  std::vector<const engine::Template*> happyEmojisList;
  std::vector<const engine::Template*> sadEmojisList;
  float emojiScaleMin = 1.4f, emojiScaleMax = 2;
  float emojiTimerMin = 3, emojiTimerMax = 5;  // [Units: s]
  float EmojiPosYModifier = 1;
  std::string OpponentWinText = "你\n输了!";
  std::string PlayerWinText = "你\n赢了!";
  engine::Ref<game::LevelSettingsManager> LevelSettingsManager;
  engine::Ref<game::MoneyManager> MoneyManager;
  engine::Ref<game::ColorsManager> ColorsManager;
  engine::Ref<game::OutlineManager> OutlineManager;
  engine::Ref<game::PowerUpManager> PowerUpManager;
  engine::Ref<game::PowerUpRewardedManager> PowerUpRewardedManager;
  engine::Ref<game::StatsUpgradeManager> StatsUpgradeManager;
  engine::Ref<engine::NavMeshSurface> NavigationSurface;  // baked for each spawned arena
  bool IsLoadingFromRemote = true;
  float slowmoCheckSphereRadius = 1;
  float GainSuperHitValue = 0;
  float gainSuperHitProgress = 0;
  float SuperGainTimer = 1;  // [Units: s]
  float HitPosModifier = 0.1f;
  // The stickmen's effects: the burst on a dead one's bones, the super hit's foot fire, floor
  // trail and blast, and the impact where any hit lands.
  const engine::Template* DeathParticle = nullptr;
  const engine::Template* SuperHitFireParticle = nullptr;
  const engine::Template* SuperHitFireExplosion = nullptr;
  const engine::Template* OrdinarHitParticle = nullptr;
  const engine::Template* floorFireTrailPrefab = nullptr;
  int levelToUnlockAllPUAndBosses = 67;
  // One growth's size factor; the power-up manager sets it from its own.
  float GlobalSizeMult = 1.75f;
  // The strongest boss of the shipped level list (level 60); more was not beaten within the
  // time limit.
  int bossHealthUnleashedAllPu = 2100;
  int SlingshotAiCannotShootTillLevel = 4;
  std::vector<const engine::Template*> foodObjects;

  // --- Debug overrides: the cheat panel sets them, the level's set-up reads them ---
  bool CheatLevelTypeEnable = false;
  int LevelType = 0;  // the arena template, counting from 1
  bool CheatLevelColorTypeEnable = false;
  int LevelColorType = 1;  // the theme to show, counting from 1
  bool CheatSpawnObjectsTypeEnable = false;
  int SpawnObjectsType = 0;  // the food template, counting from 1
  bool CheatSpawnObjectsScaleEnable = false;
  float SpawnObjectsScale = 1;
  bool CheatSuperHitColorsFadeEnable = false;
  float SuperHitColorsFade = 1;  // [Limit: 0..1]
  bool CheatLevelNumberEnable = false;
  int LevelNumber = 0;
  bool RemoveAllBoxesAndBricks = false;
  // The power-up kinds a level may spawn; PowerUpSpawnTweeked is set while any toggle is on.
  bool PowerUpSpawnTweeked = false;
  bool powerUpCloneToggle = false, powerUpGrowUpToggle = false;
  bool powerUpWeaponToggle = false, powerUpBombToggle = false;
  float powerUpSpawnSpeedSlider = 1;  // 0 switches spawning off
  int SpawnBossSlider = -1;           // index into BossPrefabs; -1: no boss override
  bool IsPowerUpsSpawnSpeedChanged() const { return powerUpSpawnSpeedSlider != 1; }
  bool IsBossCheatEnabled() const { return SpawnBossSlider != -1; }

  // --- The running level ---
  int PlayerFood = 0;
  int OpponentFood = 0;
  int DeadOpponents = 0;
  game::WhoWin WhoWin = game::WhoWin::None;
  bool IsPlaying = false;
  bool IsOnStartScreen = true;
  bool IsControlling = false;

  // --- Progress: every setter stores the whole record at once ---
  UserData userData;
  // The cheat panel's level number while its override is on; the stored level stays as it is.
  int Level() const { return CheatLevelNumberEnable ? LevelNumber : userData.level; }
  void SetLevel(int v) { Set(userData.level, v); }
  int Zone() const { return userData.zone; }
  void SetZone(int v) { Set(userData.zone, v); }
  int BestScore() const { return userData.bestScore; }
  void SetBestScore(int v) { Set(userData.bestScore, v); }
  int Attempt() const { return userData.attempt; }
  void SetAttempt(int v) { Set(userData.attempt, v); }
  bool Sound() const { return userData.sound; }
  void SetSound(bool v) { Set(userData.sound, v); }
  bool Vibration() const { return userData.vibration; }
  void SetVibration(bool v) { Set(userData.vibration, v); }
  int Money() const { return userData.money; }
  void SetMoney(int v) { Set(userData.money, v); }
  int PlayerAttackLvl() const { return userData.attackLvl; }
  void SetPlayerAttackLvl(int v) { Set(userData.attackLvl, v); }
  int PlayerHealhLvl() const { return userData.healthLvl; }
  void SetPlayerHealhLvl(int v) { Set(userData.healthLvl, v); }

  // False when the record could not be stored (the storage has said why); the values stay in
  // memory and the next change tries again.
  bool SaveUserData();
  void LoadUserData();

  // The spawned arena's record: the one set at the spawn, else found in the scene.
  game::LevelData* LevelData();
  void SetLevelData(game::LevelData* record);

  // --- Derived values ---
  bool MetaEnabled() const;
  int NeedFoodToWin() const;
  void SetNeedFoodToWin(int v) { needFoodToWin = v; }
  void CalculateNeedFoodToWin();
  void CalculateSpawnDelayForOpponent();
  float CurrentSpawnDelayForOpponent() const { return currentSpawnDelayForOpponent; }
  // The arena template of the current level, or the cheat panel's while its override is on;
  // nullptr (reported once) when there is none.
  const engine::Template* CurrentLevelPrefab() const;
  const engine::Template* RandomHappyEmoji();
  const engine::Template* RandomSadEmoji();
  float RandomEmojiScaleModifier();
  float RandomEmojiTimer();
  float SlowmoCheckSphereRadius() const { return slowmoCheckSphereRadius; }
  bool SuperHitReady() const { return GainSuperHitValue >= SuperGainTimer; }
  float GainSuperHitProgress();

  VelmorImp* velmor = nullptr;

 protected:
  void Awake() override;

 private:
  engine::Ref<game::LevelData> levelData_;

  template <class T>
  void Set(T& field, T value) {
    field = value;
    SaveUserData();
  }
};

}  // namespace game
