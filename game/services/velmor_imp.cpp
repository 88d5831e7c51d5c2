/*
 * Implements the facade by passing each call to the settings store or to one of the services in
 * its configuration. A configuration is installed first, and the first request for the instance
 * builds it, fills the services left empty and initializes analytics. The timers keep no state in
 * memory: starting one writes the current time as text under a key, and reading it subtracts that
 * stored time from the clock. Round and single events go to analytics, then to the publisher, then
 * to the log, while resource and error events go to analytics alone.
 */
#include "game/services/velmor_imp.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/services/event_log.h"
#include "game/services/local_analytics.h"
#include "game/services/local_haptics.h"
#include "game/services/local_publisher.h"
#include "game/services/s_utils.h"

namespace game {

namespace {

std::optional<ServicesConfig>& InstalledConfig() {
  static std::optional<ServicesConfig> config;
  return config;
}

// Sole owner of the facade, so resetting this pointer destroys it and leaves earlier references
// from GetInstance dangling.
std::unique_ptr<VelmorImp>& Instance() {
  static std::unique_ptr<VelmorImp> instance;
  return instance;
}

// Fills only the empty members, so later code can call them without null checks. The local
// services made here share one EventLog.
ServicesConfig Completed(ServicesConfig c) {
  if (!c.now) c.now = [] { return SUtils::Now(); };
  auto log = std::make_shared<EventLog>();
  if (!c.analytics) c.analytics = std::make_shared<LocalAnalytics>(log);
  if (!c.haptics) c.haptics = std::make_shared<LocalHaptics>(log);
  if (!c.publisher) {
    c.publisher = std::make_shared<LocalPublisher>(
        log, RemoteGameConfig{}, [] { return 1e9; }, 0);
  }
  if (!c.openUrl) c.openUrl = [](const std::string& url) { engine::LogInfo("open " + url); };
  return c;
}

bool IsSafeHttps(const std::string& url) {
  if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
  // Read as unsigned so that bytes from 0x80 up pass; as signed chars they would be negative and
  // fail the <= 0x20 test.
  for (unsigned char ch : url) {
    if (ch <= 0x20 || ch == 0x7f || ch == '"' || ch == '\'' || ch == '\\') return false;
  }
  return true;
}

}  // namespace

VelmorImp& VelmorImp::GetInstance() {
  auto& instance = Instance();
  if (!instance) {
    // Works on a copy: the defaults added later never reach the installed configuration, though
    // services it supplied are shared.
    ServicesConfig config =
        InstalledConfig() ? *InstalledConfig()
                          : ServicesConfig{engine::DataFolder::Default(), {}, {}, {}, {}, {}, {}};
    instance = std::make_unique<VelmorImp>(std::move(config));
  }
  return *instance;
}

void VelmorImp::Install(ServicesConfig config) {
  InstalledConfig() = std::move(config);
  Instance().reset();
}

// config_ has to be declared before settings_ in the class, because settings_ is built from the
// folder inside it.
VelmorImp::VelmorImp(ServicesConfig config)
    : config_(Completed(std::move(config))), settings_(config_.dataFolder) {
  Init();
}

void VelmorImp::Init() {
  config_.analytics->Initialize();
}

bool VelmorImp::ToggleSound(engine::AudioSource* audioSource) {
  return SettingsUtils::ToggleSound(audioSource);
}

void VelmorImp::EnableSound(engine::AudioSource* audioSource, bool enable) {
  SettingsUtils::EnableSound(audioSource, enable);
}

void VelmorImp::SavePrefData(const std::string& key, const std::string& value) {
  settings_.SaveToPref(key, value);
}
void VelmorImp::SavePrefData(const std::string& key, int value) {
  settings_.SaveToPref(key, value);
}
std::string VelmorImp::GetPrefStringData(const std::string& key) {
  return settings_.GetStringFromPrefs(key);
}
int VelmorImp::GetPrefIntData(const std::string& key) {
  return settings_.GetIntFromPrefs(key);
}

void VelmorImp::StoreNow(const char* key) {
  settings_.SaveToPref(key, SUtils::FormatSeconds(config_.now()));
}

// Gives nothing when the text does not parse, which leaves the fallback value to each caller.
std::optional<double> VelmorImp::StoredSeconds(const char* key) {
  return SUtils::ParseSeconds(settings_.GetStringFromPrefs(key));
}

// With 1000 stored, a clock of 1000.5 gives 7199 and one of 8300 gives -100. At 8200.5 the result
// is 0, the same as with nothing stored.
int VelmorImp::GetSecondsToReward() {
  auto last = StoredSeconds(lastRewardTimeKey);
  if (!last) return 0;
  return static_cast<int>(
      std::trunc(*last + VelmorAppConfig::REWARD_DELAY_IN_SECONDS - config_.now()));
}

void VelmorImp::NotifyRewardReceived() {
  StoreNow(lastRewardTimeKey);
}

int VelmorImp::ProcessDailyReward() {
  throw std::logic_error("ProcessDailyReward is not implemented");
}

// The text in what serves only to name the page in the warning; a refused address is not logged.
void VelmorImp::Open(const std::string& url, const char* what) {
  if (!IsSafeHttps(url)) {
    engine::LogWarning(std::string(what) + " not opened: the deployment gives no https address");
    return;
  }
  config_.openUrl(url);
}

void VelmorImp::NavigateToStorePage() {
  Open(config_.deployment.rateUrl, "store page");
}
void VelmorImp::NavigateToFacebookPage() {
  Open(config_.deployment.socialUrl, "social page");
}

void VelmorImp::StartRoundTimeStamp() {
  StoreNow(roundTimer);
}

// Whole seconds only: a start at 100 read at 112.9 gives 12, where GetGamePlayInSeconds would keep
// the fraction.
int VelmorImp::GetRoundSeconds() {
  auto start = StoredSeconds(roundTimer);
  return start ? static_cast<int>(std::trunc(config_.now() - *start)) : 0;
}

void VelmorImp::StartGameTimer() {
  StoreNow(gameTimer);
}

float VelmorImp::GetGamePlayInSeconds() {
  auto start = StoredSeconds(gameTimer);
  return start ? static_cast<float>(config_.now() - *start) : 0.0f;
}

// The attempt number reaches analytics only; the publisher and the log get just the level.
void VelmorImp::FireRoundStartEvent(int level, int attempt) {
  config_.analytics->ProgressionEvent(ProgressionStatus::Start, std::to_string(level),
                                      std::to_string(attempt));
  config_.publisher->LevelStarted(level);
  engine::LogInfo("level start " + std::to_string(level));
}

void VelmorImp::FireRoundEndEvent(int level, int attempt) {
  config_.analytics->ProgressionEvent(ProgressionStatus::Complete, std::to_string(level),
                                      std::to_string(attempt));
  config_.publisher->LevelCompleted(level, 0);
  engine::LogInfo("level complete " + std::to_string(level));
}

void VelmorImp::FireRoundFailEvent(int level, int attempt) {
  config_.analytics->ProgressionEvent(ProgressionStatus::Fail, std::to_string(level),
                                      std::to_string(attempt));
  config_.publisher->LevelFailed(level, 0);
  engine::LogInfo("level fail " + std::to_string(level));
}

void VelmorImp::FireSingleEvent(const std::string& singleEvent) {
  // nullopt marks an event without a value, which stays distinct from one sent with the value 0.
  config_.analytics->DesignEvent(singleEvent, std::nullopt);
  config_.publisher->CustomEvent(singleEvent, std::nullopt);
  engine::LogInfo(singleEvent);
}

void VelmorImp::FireSingleEvent(const std::string& singleEvent, float eventValue) {
  config_.analytics->DesignEvent(singleEvent, eventValue);
  config_.publisher->CustomEvent(singleEvent, eventValue);
  engine::LogInfo(singleEvent + " " + std::to_string(eventValue));
}

void VelmorImp::FireResourceEvent(ResourceFlow action, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) {
  config_.analytics->ResourceEvent(action, currency, amount, itemType, itemId);
}

void VelmorImp::FireErrorEvent(const std::string& errorEvent) {
  config_.analytics->ErrorEvent(ErrorSeverity::Error, errorEvent);
}

}  // namespace game
