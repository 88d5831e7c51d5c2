#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "game/powerups/power_ups_type.h"

namespace game {

class GameData;

// Now and then during play offers a power-up for watching a rewarded advertisement, sooner
// while the player is behind, and gives it to the whole friendly team once watched; the revive
// brings every dead stickman back on the player's side. Runs only while the remote
// `rewarded_power_up` is 1 and from LevelToStartShowingTab on.
class PowerUpRewardedManager : public engine::Component {
 public:
  static PowerUpRewardedManager* Instance();

  PowerUpsType RewardedPUType = PowerUpsType::None;
  PowerUpsType LastShowed = PowerUpsType::None;  // None when the last choice found nothing
  std::vector<PowerUpsType> AvailablePowerUpsRVOnThisLevel;
  int LevelToStartShowingTab = 3;
  int LevelToStartShowingBomb = 3;
  int LevelToStartShowingWeapon = 3;
  int LevelToStartShowingClones = 3;
  int LevelToStartShowingGrowUp = 3;
  int LevelToStartShowingRevive = 3;
  int maxFriendsForClones = 14;          // a bigger team is not offered clones
  float timerAdvantageMin = 15;          // [Units: s] scaled, between offers while not behind
  float timerAdvantageMax = 20;          // [Units: s]
  float timerNoAdvantageMin = 7;         // [Units: s] while behind
  float timerNoAdvantageMax = 15;        // [Units: s]
  float RewardedUnavailablePadding = 5;  // [Units: s] set back when no advertisement is there
  engine::Vec3 resurrectionVFXOffset{0, -1, 0};
  engine::Ref<game::GameData> GameData;

  float RandomTimerAdvantage();
  float RandomTimerNoAdvantage();

  // The offer panel follows these: shown with RewardedPUType, hidden.
  engine::Signal<> OfferShown;
  engine::Signal<> OfferHidden;

  void StartRewardedPUProcess();
  void StopRewardedProcess();
  void ShowButton();
  void RewardedPUButtonPressed();
  // The advertisement was watched to the end: the offered power-up is given.
  void ProcessRewardedPU();
  void SizeMultPowerUpRewarded();
  void ClonePowerUpRewarded();
  void WeaponPowerUpRewarded();
  void BombPowerUpRewarded();
  void ReviveRewarded();

  bool IsOfferRoutineRunning() const { return offerHandle_.IsRunning(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void InitAvailableArray();
  void ChooseButton();
  engine::Routine OfferRoutine();
  // The player has fewer stickmen standing, or else fewer items home.
  bool PlayerIsBehind();
  void FirePair(const char* stage);

  engine::RoutineHandle offerHandle_;
};

}  // namespace game
