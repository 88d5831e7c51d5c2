#pragma once
#include <functional>
#include <memory>

#include "game/services/ad_screen.h"
#include "game/services/event_log.h"
#include "game/services/publisher_sdk.h"

namespace game {

// The publisher service as a local stand-in: it reports every call to the event log. Like the
// real service it is not ready at once: until `initDelaySeconds` of the clock have passed it is
// not initialized and drops what it is sent (the log says so). Its advertisements are drawn by
// the AdScreen the game's screens hand it; without one, or with advertisements switched off in
// the configuration, none is available. Interstitials keep to the configuration's interval
// and first level, counted from the levels it is told of.
class LocalPublisher : public PublisherSdk {
 public:
  LocalPublisher(std::shared_ptr<EventLog> log, RemoteGameConfig config,
                 std::function<double()> clock, double initDelaySeconds = 0.5);

  bool IsInitialized() const override;
  void LevelStarted(int level) override;
  void LevelCompleted(int level, int score) override;
  void LevelFailed(int level, int score) override;
  void ChunkStarted(const std::string& name, int number) override;
  void ChunkCompleted() override;
  void ChunkFailed() override;
  void CustomEvent(const std::string& name, std::optional<float> value) override;
  void HardCurrencyIncome(int amount, int balance, const std::string& reason) override;
  void HardCurrencyOutcome(int amount, int balance, const std::string& reason) override;
  void CustomEventValues(const std::string& name, const std::vector<int>& values) override;
  const RemoteGameConfig& GameConfig() const override { return config_; }

  void ShowBanner() override;
  void ShowInterstitial(const std::string& placement) override;
  bool IsRewardedAvailable(const std::string& placement) override;
  void RewardedOfferShown(const std::string& placement) override;
  void ShowRewarded(const std::string& placement, std::function<void(bool)> watched) override;
  void ShowRateAppPrompt() override;
  void SetAdScreen(AdScreen* screen) override { screen_ = screen; }

 private:
  void Report(const std::string& event, nlohmann::json fields, const std::string& text);
  // Advertisement lines go to the log whether or not the service is initialized.
  void ReportAd(const std::string& event, nlohmann::json fields, const std::string& text);
  // Empty when an advertisement can be shown now, else why not.
  std::string WhyNoAd() const;

  std::shared_ptr<EventLog> log_;
  RemoteGameConfig config_;
  std::function<double()> clock_;
  double initDelay_;
  AdScreen* screen_ = nullptr;
  int level_ = 0;                    // the last level started, completed or failed
  double lastInterstitial_ = -1e18;  // clock time of the last one shown
};

}  // namespace game
