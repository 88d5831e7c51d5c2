#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

// The rewarded power-up offer: a button with the offered power-up's picture and a countdown
// that runs in real time, so slow motion does not stretch it; at its end the button leaves with
// its animation. The component sits on an object that stays active.
class UI_PowerUpsRewarded : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rewardedTab;
  engine::Ref<engine::GameObject> rewardedButton;
  engine::Ref<engine::GameObject> rewardedClonesImage;
  engine::Ref<engine::GameObject> rewardedGrowUpImage;
  engine::Ref<engine::GameObject> rewardedBombImage;
  engine::Ref<engine::GameObject> rewardedWeaponImage;
  engine::Ref<engine::GameObject> rewardedReviveImage;
  engine::Ref<engine::GameObject> rewardedTimer;
  std::vector<engine::Ref<engine::Image>> rewardedTimerImages;
  float timerForButtonMin = 4;         // [Units: s] real time
  float timerForButtonMax = 6;         // [Units: s]
  float timerButtonStartDelay = 0.5f;  // [Units: s] scaled
  engine::Ref<engine::Animator> buttonAnimator;
  std::string buttonDisableKey = "disable";
  std::string buttonShownState = "Shown";

  float RandomTimerForButton();
  // True shows the panel with the offered power-up's picture and starts the countdown.
  void ActivateTab(bool enable);
  void DeactivateTab() { ActivateTab(false); }
  void StartTimer();
  void DisableButtonAnimated();

  bool IsShown() const;

 private:
  engine::Routine ButtonTimer();

  engine::RoutineHandle timerHandle_;
};

}  // namespace game
