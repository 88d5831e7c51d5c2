/*
 * Writes publisher calls to the event log along two paths. Game events go through Report, which
 * marks them as delivered or dropped by the clock, while most advertisement lines go through
 * ReportAd, which ignores readiness. The level events also store the level number, which
 * ShowInterstitial later compares with the configuration. Advertisements are drawn by a screen set
 * from outside through SetAdScreen, and WhyNoAd must find no obstacle before a full-screen one is
 * started.
 */
#include "game/services/local_publisher.h"

namespace game {

LocalPublisher::LocalPublisher(std::shared_ptr<EventLog> log, RemoteGameConfig config,
                               std::function<double()> clock, double initDelaySeconds)
    : log_(std::move(log)),
      config_(std::move(config)),
      clock_(std::move(clock)),
      initDelay_(initDelaySeconds) {}

// The delay is measured from the clock's zero, not from construction. With the default of 0.5, a
// clock at 0.49 gives false and one at 0.5 gives true.
bool LocalPublisher::IsInitialized() const {
  return clock_() >= initDelay_;
}

void LocalPublisher::Report(const std::string& event, nlohmann::json fields,
                            const std::string& text) {
  // Asked once, so that the "delivered" field and the wording of the text agree even if the clock
  // passes the delay in between.
  const bool ready = IsInitialized();
  fields["delivered"] = ready;
  log_->Write("publisher", event, std::move(fields),
              ready ? "publisher: " + text : "publisher (not initialized, dropped): " + text);
}

void LocalPublisher::LevelStarted(int level) {
  // Stored even when the report itself is dropped, so the first-level rule for interstitials works
  // from the first moment on.
  level_ = level;
  Report("level_started", {{"level", level}}, "level started " + std::to_string(level));
}

void LocalPublisher::LevelCompleted(int level, int score) {
  level_ = level;
  Report("level_completed", {{"level", level}, {"score", score}},
         "level completed " + std::to_string(level));
}

void LocalPublisher::LevelFailed(int level, int score) {
  level_ = level;
  Report("level_failed", {{"level", level}, {"score", score}},
         "level failed " + std::to_string(level));
}

void LocalPublisher::ChunkStarted(const std::string& name, int number) {
  Report("chunk_started", {{"name", name}, {"number", number}},
         "chunk started " + name + " (" + std::to_string(number) + ")");
}

void LocalPublisher::ChunkCompleted() {
  Report("chunk_completed", nlohmann::json::object(), "chunk completed");
}

void LocalPublisher::ChunkFailed() {
  Report("chunk_failed", nlohmann::json::object(), "chunk failed");
}

void LocalPublisher::CustomEvent(const std::string& name, std::optional<float> value) {
  nlohmann::json fields = {{"name", name}};
  std::string text = "custom event " + name;
  // Tests for presence, not for a nonzero number: a value of 0 is still written, while a missing
  // one leaves out the field. In the text, std::to_string gives six decimals, so 1.5 reads
  // "1.500000".
  if (value) {
    fields["value"] = *value;
    text += " " + std::to_string(*value);
  }
  Report("custom_event", std::move(fields), text);
}

void LocalPublisher::HardCurrencyIncome(int amount, int balance, const std::string& reason) {
  Report("hard_currency_income", {{"amount", amount}, {"balance", balance}, {"reason", reason}},
         "money in " + std::to_string(amount) + " (balance " + std::to_string(balance) + ", " +
             reason + ")");
}

void LocalPublisher::HardCurrencyOutcome(int amount, int balance, const std::string& reason) {
  Report("hard_currency_outcome", {{"amount", amount}, {"balance", balance}, {"reason", reason}},
         "money out " + std::to_string(amount) + " (balance " + std::to_string(balance) + ", " +
             reason + ")");
}

// Uses the same event name as CustomEvent but carries an array "values" instead of a single
// "value". The name "wave" with 3 and 7 gives the text "custom event wave 3 7".
void LocalPublisher::CustomEventValues(const std::string& name, const std::vector<int>& values) {
  std::string text = "custom event " + name;
  for (int v : values) text += " " + std::to_string(v);
  Report("custom_event", {{"name", name}, {"values", values}}, text);
}

void LocalPublisher::ReportAd(const std::string& event, nlohmann::json fields,
                              const std::string& text) {
  log_->Write("publisher", event, std::move(fields), "publisher: " + text);
}

// The first obstacle found is the one reported. The null test has to come before IsShowing, which
// is called through the pointer.
std::string LocalPublisher::WhyNoAd() const {
  if (config_.ads_enabled == 0) return "advertisements are switched off";
  if (!screen_) return "nothing to show it on";
  if (screen_->IsShowing()) return "another advertisement is showing";
  return {};
}

void LocalPublisher::ShowBanner() {
  // A full-screen advertisement in front does not keep the strip away.
  const std::string why = config_.ads_enabled == 0 ? "advertisements are switched off"
                          : !screen_               ? "nothing to show it on"
                                                   : "";
  const bool shown = why.empty();
  nlohmann::json fields = {{"shown", shown}};
  if (!shown) fields["reason"] = why;
  ReportAd("banner", std::move(fields), shown ? "banner shown" : "banner not shown: " + why);
  if (shown && screen_) screen_->ShowBanner();
}

// Checks the general obstacles, then the level, then the interval; each later check runs only
// while no reason has been found, so the log names the first one. With the default settings, level
// 2 is refused as before level 3, and after one shown at clock 100 a request at 130 is refused as
// "30 s ago", while one at 160 passes.
void LocalPublisher::ShowInterstitial(const std::string& placement) {
  std::string why = WhyNoAd();
  const double now = clock_();
  if (why.empty() && level_ < config_.interstitial_first_level)
    why = "level " + std::to_string(level_) + " is before level " +
          std::to_string(config_.interstitial_first_level);
  // The initial value of -1e18 makes the elapsed time huge, so the first interstitial is never
  // held back here. It also keeps the cast to int below away from that huge number, since the cast
  // is reached only when the elapsed time is under the interval.
  if (why.empty() && now - lastInterstitial_ < config_.interstitial_interval_seconds)
    why =
        "the last one was " + std::to_string(static_cast<int>(now - lastInterstitial_)) + " s ago";
  if (!why.empty() || !screen_) {
    ReportAd("interstitial_skipped", {{"placement", placement}, {"reason", why}},
             "interstitial " + placement + " skipped: " + why);
    return;
  }
  // Only a shown interstitial restarts the interval, counted from its opening and not from its
  // closing; skipped requests leave it alone.
  lastInterstitial_ = now;
  ReportAd("interstitial_shown", {{"placement", placement}}, "interstitial " + placement);
  // The callback holds its own share of the log and a copy of the placement rather than this
  // object, so it can still run after the publisher is gone.
  screen_->ShowInterstitial(placement, [log = log_, placement] {
    log->Write("publisher", "interstitial_closed", {{"placement", placement}},
               "publisher: interstitial " + placement + " closed");
  });
}

// Each query leaves a log line, so calling this every frame would fill the log.
bool LocalPublisher::IsRewardedAvailable(const std::string& placement) {
  const std::string why = WhyNoAd();
  nlohmann::json fields = {{"placement", placement}, {"available", why.empty()}};
  if (!why.empty()) fields["reason"] = why;
  ReportAd("rewarded_available", std::move(fields),
           "rewarded " + placement + (why.empty() ? " available" : " not available: " + why));
  return why.empty();
}

// Goes through Report, unlike the advertisement lines around it, so an offer shown before
// initialization is marked as dropped.
void LocalPublisher::RewardedOfferShown(const std::string& placement) {
  Report("rewarded_offer_shown", {{"placement", placement}}, "rewarded offer shown " + placement);
}

void LocalPublisher::ShowRewarded(const std::string& placement, std::function<void(bool)> watched) {
  const std::string why = WhyNoAd();
  // On this path the callback is discarded without a call, so a caller must not wait for it to
  // continue.
  if (!why.empty() || !screen_) {
    ReportAd("rewarded_not_shown", {{"placement", placement}, {"reason", why}},
             "rewarded " + placement + " not shown: " + why);
    return;
  }
  ReportAd("rewarded_shown", {{"placement", placement}}, "rewarded " + placement);
  screen_->ShowRewarded(placement, [log = log_, placement, watched = std::move(watched)](bool w) {
    log->Write("publisher", "rewarded_result", {{"placement", placement}, {"watched", w}},
               "publisher: rewarded " + placement + (w ? " watched" : " closed early"));
    // An empty std::function would throw when called, so a caller may pass none. The result is
    // logged before the caller's code runs.
    if (watched) watched(w);
  });
}

void LocalPublisher::ShowRateAppPrompt() {
  ReportAd("rate_app_prompt", nlohmann::json::object(), "rate-the-app prompt");
}

}  // namespace game
