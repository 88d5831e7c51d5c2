/*
 * Turns the game's requests for advertisements into publisher calls and hands out what a watched
 * one earns. A request stores its place in rewarededPlace, SwitchRvPlacement derives the placement
 * string from it, and the answer returns through RewardedWatched, which runs the callback stored
 * by SetReward. Power-up advertisements take their own path with a fixed placement and
 * ProcessRewardedPU.
 */
#include "game/services/ixo_ads_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/services/publisher_sdk.h"
#include "game/services/velmor_imp.h"

namespace game {

IxoAdsManager* IxoAdsManager::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Single<IxoAdsManager>() : nullptr;
}

const char* IxoAdsManager::PlaceName(RewardedPlace place) {
  switch (place) {
    case RewardedPlace::MoneyMult:
      return "MoneyMult";
    case RewardedPlace::Revive:
      return "Revive";
    case RewardedPlace::UpgradeAttack:
      return "UpgradeAttack";
    case RewardedPlace::UpgradeHealth:
      return "UpgradeHealth";
  }
  return "?";
}

PublisherSdk& IxoAdsManager::Publisher() {
  // Decided at each call, so a changed `publisher` counts from the next request on.
  return publisher ? *publisher : CREATOR::GetVelmor().publisher();
}

void IxoAdsManager::SetReward(RewardedPlace place, std::function<void()> reward) {
  // The enum value is the index, and `at` throws for one outside the four slots. A later call for
  // the same place replaces its reward.
  rewards_.at(static_cast<std::size_t>(place)) = std::move(reward);
}

void IxoAdsManager::SwitchRvPlacement() {
  switch (rewarededPlace) {
    case RewardedPlace::MoneyMult:
      currentRvPlacement = ad_rewarded_money_mult;
      break;
    case RewardedPlace::Revive:
      // Revive is asked for under the steal_item placement, so the string does not match the
      // place's name.
      currentRvPlacement = ad_rewarded_steal_item;
      break;
    case RewardedPlace::UpgradeAttack:
      currentRvPlacement = ad_rewarded_upgrade_attack;
      break;
    case RewardedPlace::UpgradeHealth:
      currentRvPlacement = ad_rewarded_upgrade_health;
      break;
  }
}

bool IxoAdsManager::isRewardedAvailable(RewardedPlace place) {
  // The check leaves its place and placement behind in the shared fields, whatever the publisher
  // answers.
  rewarededPlace = place;
  SwitchRvPlacement();
  return Publisher().IsRewardedAvailable(currentRvPlacement);
}

void IxoAdsManager::ShowBanner() {
  Publisher().ShowBanner();
}

void IxoAdsManager::ShowInterstitial() {
  engine::LogInfo("interstitial asked for at " + interstitialPlacement);
  Publisher().ShowInterstitial(interstitialPlacement);
}

void IxoAdsManager::ShowRewarded(RewardedPlace place) {
  rewarededPlace = place;
  SwitchRvPlacement();
  // The place goes with the advertisement: an availability check for another place while it
  // is up must not change what it grants.
  Publisher().ShowRewarded(currentRvPlacement,
                           [self = engine::Ref<IxoAdsManager>(this), place](bool watched) {
                             // The answer may arrive after the manager is gone; the Ref is then
                             // empty and nothing is granted.
                             if (IxoAdsManager* m = self.get()) {
                               m->rewarededPlace = place;
                               m->RewardedWatched(watched);
                             }
                           });
}

void IxoAdsManager::ShowRewardedPU() {
  Publisher().ShowRewarded(ad_rewarded_power_up,
                           [self = engine::Ref<IxoAdsManager>(this)](bool watched) {
                             IxoAdsManager* m = self.get();
                             // The callback is read when the answer comes, so the one set at that
                             // moment runs.
                             if (m && watched && m->ProcessRewardedPU) m->ProcessRewardedPU();
                           });
}

void IxoAdsManager::RewardedWatched(bool result) {
  // An advertisement closed early grants nothing and logs no warning.
  if (!result) return;
  const auto& reward = rewards_.at(static_cast<std::size_t>(rewarededPlace));
  if (reward) {
    reward();
  } else {
    engine::LogWarning(std::string("a watched advertisement at ") + PlaceName(rewarededPlace) +
                       " has no reward to give");
  }
}

}  // namespace game
