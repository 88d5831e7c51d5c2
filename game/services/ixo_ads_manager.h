#pragma once
// The one way the game shows advertisements: the banner during play, an interstitial between
// levels, and rewarded advertisements at fixed places whose reward is handed out once the
// publisher reports them watched to the end. What a place grants is set by the part that owns
// it (the level flow, the money, the upgrade tab), so this stays below all of them.
#include <array>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "game/services/rewarded_place.h"

namespace game {

class PublisherSdk;

class IxoAdsManager : public engine::Component {
 public:
  // The scene's manager, or null.
  static IxoAdsManager* Instance();

  std::string interstitialPlacement = "ad_interstitial_general";
  std::string ad_rewarded_power_up = "ad_rewarded_power_up";
  std::string ad_rewarded_money_mult = "ad_rewarded_money_mult";
  std::string ad_rewarded_steal_item = "ad_rewarded_steal_item";
  std::string ad_rewarded_upgrade_attack = "ad_rewarded_upgrade_attack";
  std::string ad_rewarded_upgrade_health = "ad_rewarded_upgrade_health";
  RewardedPlace rewarededPlace = RewardedPlace::MoneyMult;
  std::string currentRvPlacement;
  // Null: the studio facade's publisher.
  PublisherSdk* publisher = nullptr;

  // What a watched advertisement at `place` grants; unset grants nothing.
  void SetReward(RewardedPlace place, std::function<void()> reward);
  // What a watched power-up advertisement grants: the offered power-up.
  std::function<void()> ProcessRewardedPU;

  void SwitchRvPlacement();
  bool isRewardedAvailable(RewardedPlace place);
  void ShowBanner();
  void ShowInterstitial();
  void ShowRewarded(RewardedPlace place);
  void ShowRewardedPU();
  // The publisher's answer for the advertisement ShowRewarded put up.
  void RewardedWatched(bool result);

  static const char* PlaceName(RewardedPlace place);

 private:
  PublisherSdk& Publisher();

  std::array<std::function<void()>, 4> rewards_;
};

}  // namespace game
