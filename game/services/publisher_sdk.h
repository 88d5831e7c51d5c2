#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/remote_game_config.h"

namespace game {

class AdScreen;

// The publisher's service: level and custom events, advertisements, the rate-the-app prompt and
// the remote game configuration.
class PublisherSdk {
 public:
  virtual ~PublisherSdk() = default;
  // False for a short while after start; events sent before then are dropped by the service,
  // so callers that must be heard retry.
  virtual bool IsInitialized() const = 0;
  virtual void LevelStarted(int level) = 0;
  virtual void LevelCompleted(int level, int score) = 0;
  virtual void LevelFailed(int level, int score) = 0;
  // A level is reported as chunks, one per item the player's team delivers.
  virtual void ChunkStarted(const std::string& name, int number) = 0;
  virtual void ChunkCompleted() = 0;
  virtual void ChunkFailed() = 0;
  virtual void CustomEvent(const std::string& name, std::optional<float> value) = 0;
  // Money the player received: the amount, the balance after it and why.
  virtual void HardCurrencyIncome(int amount, int balance, const std::string& reason) = 0;
  // Money the player spent: the amount, the balance after it and on what.
  virtual void HardCurrencyOutcome(int amount, int balance, const std::string& reason) = 0;
  // A custom event with whole-number parameters, in order.
  virtual void CustomEventValues(const std::string& name, const std::vector<int>& values) = 0;
  virtual const RemoteGameConfig& GameConfig() const = 0;

  // --- Advertisements, by placement name ---
  virtual void ShowBanner() = 0;
  // Shown or not as the service decides; nobody waits for it.
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual bool IsRewardedAvailable(const std::string& placement) = 0;
  // The player has been shown the offer of a rewarded advertisement at `placement`.
  virtual void RewardedOfferShown(const std::string& placement) = 0;
  // `watched` is called once, when the advertisement closes: true only when it was watched to
  // the end. Not called when nothing could be shown.
  virtual void ShowRewarded(const std::string& placement, std::function<void(bool)> watched) = 0;
  virtual void ShowRateAppPrompt() = 0;
  // Where a local stand-in draws its advertisements; a network's own service draws itself.
  virtual void SetAdScreen(AdScreen* /*screen*/) {}
};

}  // namespace game
