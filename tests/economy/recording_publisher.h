#pragma once
// The local publisher, also keeping what the money and the offers reported, and able to say
// that no rewarded advertisement is there.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/local_publisher.h"

namespace test {

class RecordingPublisher : public game::LocalPublisher {
 public:
  using game::LocalPublisher::LocalPublisher;

  struct Money {
    int amount, balance;
    std::string reason;
  };
  std::vector<Money> outcomes;
  std::vector<std::pair<std::string, std::vector<int>>> events;
  std::vector<std::string> offersShown;
  bool rewardedAvailable = true;
  // Set: rewarded advertisements go here instead of the screen, to be closed by the test.
  bool holdRewarded = false;
  std::function<void(bool)> heldRewarded;
  std::vector<std::string> rewardedAsked;

  void HardCurrencyOutcome(int amount, int balance, const std::string& reason) override {
    outcomes.push_back({amount, balance, reason});
    LocalPublisher::HardCurrencyOutcome(amount, balance, reason);
  }
  void CustomEventValues(const std::string& name, const std::vector<int>& values) override {
    events.emplace_back(name, values);
    LocalPublisher::CustomEventValues(name, values);
  }
  void RewardedOfferShown(const std::string& placement) override {
    offersShown.push_back(placement);
    LocalPublisher::RewardedOfferShown(placement);
  }
  bool IsRewardedAvailable(const std::string& /*placement*/) override { return rewardedAvailable; }
  void ShowRewarded(const std::string& placement, std::function<void(bool)> watched) override {
    rewardedAsked.push_back(placement);
    if (holdRewarded) {
      heldRewarded = std::move(watched);
      return;
    }
    LocalPublisher::ShowRewarded(placement, std::move(watched));
  }
  // Closes the held advertisement, watched to the end or not.
  void CloseHeld(bool watched) {
    if (auto f = std::exchange(heldRewarded, nullptr)) f(watched);
  }
};

}  // namespace test
