#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/services/analytics_sdk.h"
#include "game/services/haptics_package.h"
#include "game/services/publisher_sdk.h"
#include "game/services/settings_utils.h"
#include "game/services/velmor.h"

namespace game {

// Addresses the facade may open; only https addresses are ever opened, anything else is refused.
struct DeploymentSettings {
  std::string rateUrl;    // the game's store page
  std::string socialUrl;  // the studio's social page
};

// Everything the facade is built from. The app fills it at start-up; tests fill it with a
// temporary folder and their own services.
struct ServicesConfig {
  engine::DataFolder dataFolder{"."};
  std::shared_ptr<PublisherSdk> publisher;
  std::shared_ptr<AnalyticsSdk> analytics;
  DeploymentSettings deployment;
  // Opens an address in the browser; the default only logs it.
  std::function<void(const std::string& url)> openUrl;
  // The current local time as SUtils seconds; the default reads the system clock.
  std::function<double()> now;
  // The device's vibration; the default logs each request to the console.
  std::shared_ptr<HapticsPackage> haptics;
};

class VelmorImp : public Velmor {
 public:
  static constexpr const char* lastRewardTimeKey = "time_last_reward";
  static constexpr const char* roundTimer = "round_time";
  static constexpr const char* gameTimer = "game_timer";

  // The single facade, created on the first call from the installed configuration (or, when
  // none was installed, a console-only one over the default data folder). Creating it
  // initializes the analytics service.
  static VelmorImp& GetInstance();
  // Replaces the configuration and drops the current facade; the next GetInstance builds anew.
  static void Install(ServicesConfig config);

  explicit VelmorImp(ServicesConfig config);

  void Init() override;
  bool ToggleSound(engine::AudioSource* audioSource) override;
  void EnableSound(engine::AudioSource* audioSource, bool enable) override;
  void SavePrefData(const std::string& key, const std::string& value) override;
  void SavePrefData(const std::string& key, int value) override;
  std::string GetPrefStringData(const std::string& key) override;
  int GetPrefIntData(const std::string& key) override;
  int GetSecondsToReward() override;
  void NotifyRewardReceived() override;
  int ProcessDailyReward() override;
  void NavigateToStorePage() override;
  void NavigateToFacebookPage() override;
  void StartRoundTimeStamp() override;
  int GetRoundSeconds() override;
  void StartGameTimer() override;
  float GetGamePlayInSeconds() override;
  void FireRoundStartEvent(int level, int attempt) override;
  void FireRoundEndEvent(int level, int attempt) override;
  void FireRoundFailEvent(int level, int attempt) override;
  void FireSingleEvent(const std::string& singleEvent) override;
  void FireSingleEvent(const std::string& singleEvent, float eventValue) override;
  void FireResourceEvent(ResourceFlow action, const std::string& currency, float amount,
                         const std::string& itemType, const std::string& itemId) override;
  void FireErrorEvent(const std::string& errorEvent) override;

  // Record storage, for any record type with a Fields() mapping.
  template <class T>
  [[nodiscard]] bool SaveUserData(const std::string& key, const T& value) {
    return settings_.Save(key, value);
  }
  template <class T>
  [[nodiscard]] std::optional<T> GetUserData(const std::string& key) {
    return settings_.template Load<T>(key);
  }

  PublisherSdk& publisher() { return *config_.publisher; }
  HapticsPackage& haptics() { return *config_.haptics; }
  SettingsUtils& settings() { return settings_; }

 private:
  void StoreNow(const char* key);
  std::optional<double> StoredSeconds(const char* key);
  void Open(const std::string& url, const char* what);

  ServicesConfig config_;
  SettingsUtils settings_;
};

// The static factory the game obtains the facade from.
class CREATOR {
 public:
  static VelmorImp& GetVelmor() { return VelmorImp::GetInstance(); }
};

}  // namespace game
