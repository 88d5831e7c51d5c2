#pragma once
#include <optional>
#include <string>

#include "game/services/analytics_sdk.h"

namespace engine {
class AudioSource;
}

namespace game {

// The studio facade: analytics, record storage, preferences and a few timers, behind one
// interface. Obtained from CREATOR::GetVelmor().
class Velmor {
 public:
  virtual ~Velmor() = default;

  virtual void Init() = 0;
  // The source's mute state inverted; returns the new mute state (false without a source).
  virtual bool ToggleSound(engine::AudioSource* audioSource) = 0;
  virtual void EnableSound(engine::AudioSource* audioSource, bool enable) = 0;
  virtual void SavePrefData(const std::string& key, const std::string& value) = 0;
  virtual void SavePrefData(const std::string& key, int value) = 0;
  virtual std::string GetPrefStringData(const std::string& key) = 0;  // "" when absent
  virtual int GetPrefIntData(const std::string& key) = 0;             // 0 when absent

  // Seconds until the next reward: stored "time_last_reward" + 7200 - now, truncated toward
  // zero; 0 when nothing readable is stored. Negative once the reward is overdue.
  virtual int GetSecondsToReward() = 0;
  virtual void NotifyRewardReceived() = 0;
  // Not implemented by the studio: always throws std::logic_error.
  virtual int ProcessDailyReward() = 0;
  virtual void NavigateToStorePage() = 0;
  virtual void NavigateToFacebookPage() = 0;
  virtual void StartRoundTimeStamp() = 0;
  virtual int GetRoundSeconds() = 0;  // 0 when nothing readable is stored
  virtual void StartGameTimer() = 0;
  virtual float GetGamePlayInSeconds() = 0;  // 0 when nothing readable is stored

  virtual void FireRoundStartEvent(int level, int attempt) = 0;
  virtual void FireRoundEndEvent(int level, int attempt) = 0;
  virtual void FireRoundFailEvent(int level, int attempt) = 0;
  virtual void FireSingleEvent(const std::string& singleEvent) = 0;
  virtual void FireSingleEvent(const std::string& singleEvent, float eventValue) = 0;
  virtual void FireResourceEvent(ResourceFlow action, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId) = 0;
  virtual void FireErrorEvent(const std::string& errorEvent) = 0;
};

// Constants of the deployment.
struct VelmorAppConfig {
  static constexpr int REWARD_DELAY_IN_SECONDS = 7200;
  static constexpr int ADS_FREQUENCY_IN_SECONDS = 40;  // no operation reads it
};

}  // namespace game
