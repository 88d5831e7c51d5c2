/*
 * Shows the rewarded power-up offer and takes it away again when its countdown ends. ActivateTab
 * picks one picture from the offer manager's current type and starts ButtonTimer, which drains the
 * timer images and then calls DisableButtonAnimated. The countdown lives in timerHandle_, which
 * showing again restarts and hiding stops.
 */
#include "game/ui/ui_power_ups_rewarded.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "game/core/game_data.h"
#include "game/powerups/power_up_rewarded_manager.h"

namespace game {

float UI_PowerUpsRewarded::RandomTimerForButton() {
  return scene().random().Range(timerForButtonMin, timerForButtonMax);
}

bool UI_PowerUpsRewarded::IsShown() const {
  // False as well while a parent of the panel is switched off, since the whole hierarchy counts.
  const engine::GameObject* tab = rewardedTab.get();
  return tab && tab->activeInHierarchy();
}

void UI_PowerUpsRewarded::ActivateTab(bool enable) {
  if (engine::GameObject* tab = rewardedTab.get()) tab->SetActive(enable);
  // All five pictures go off first, so a picture from an earlier offer cannot stay beside the new
  // one.
  const engine::Ref<engine::GameObject>* pictures[] = {&rewardedClonesImage, &rewardedGrowUpImage,
                                                       &rewardedBombImage, &rewardedWeaponImage,
                                                       &rewardedReviveImage};
  for (const auto* p : pictures) {
    if (engine::GameObject* o = p->get()) o->SetActive(false);
  }
  if (!enable) {
    // Without this the countdown would run on behind the hidden panel and trigger the leaving
    // animation later.
    StopRoutine(timerHandle_);
    return;
  }
  const GameData* data = GameData::Instance();
  const PowerUpRewardedManager* offers = data ? data->PowerUpRewardedManager.get() : nullptr;
  const PowerUpsType type = offers ? offers->RewardedPUType : PowerUpsType::None;
  engine::GameObject* picture = nullptr;
  switch (type) {
    case PowerUpsType::SizeMult:
      picture = rewardedGrowUpImage.get();
      break;
    case PowerUpsType::Clones:
      picture = rewardedClonesImage.get();
      break;
    case PowerUpsType::Weapon:
      picture = rewardedWeaponImage.get();
      break;
    case PowerUpsType::Bomb:
      picture = rewardedBombImage.get();
      break;
    case PowerUpsType::Revive:
      picture = rewardedReviveImage.get();
      break;
    // With no offer type the panel shows without a picture, and the countdown still runs.
    default:
      break;
  }
  if (picture) picture->SetActive(true);
  // A button that left shrunk to nothing comes back whole.
  if (engine::Animator* a = buttonAnimator.get()) a->Play(buttonShownState);
  if (engine::GameObject* b = rewardedButton.get()) b->transform().SetLocalScale({1, 1, 1});
  StartTimer();
}

void UI_PowerUpsRewarded::StartTimer() {
  // Going through the one handle replaces a countdown already running instead of adding a second.
  RestartRoutine(timerHandle_, ButtonTimer());
}

engine::Routine UI_PowerUpsRewarded::ButtonTimer() {
  // The images are filled before the start delay, so they show full while it passes.
  for (const auto& ref : rewardedTimerImages) {
    if (engine::Image* image = ref.get()) image->fillAmount = 1;
  }
  float t = 0;
  const float length = RandomTimerForButton();
  co_await engine::WaitForSeconds{timerButtonStartDelay};
  while (t < length) {
    t += scene().time().unscaledDeltaTime;
    // With a length of 5 and t at 1.25 the fill is 0.75. The last frame usually overshoots the
    // length, hence the clamp to 0 below.
    const float fill = length > 0 ? 1 - t / length : 0;
    for (const auto& ref : rewardedTimerImages) {
      if (engine::Image* image = ref.get()) image->fillAmount = fill < 0 ? 0 : fill;
    }
    co_await engine::NextFrame{};
  }
  DisableButtonAnimated();
}

void UI_PowerUpsRewarded::DisableButtonAnimated() {
  if (engine::Animator* a = buttonAnimator.get()) {
    a->SetTrigger(buttonDisableKey);
  } else {
    // Nothing to play the leaving on: the button goes at once.
    DeactivateTab();
  }
}

}  // namespace game
