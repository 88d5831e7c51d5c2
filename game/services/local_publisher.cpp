#include "game/services/local_publisher.h"

namespace game {

LocalPublisher::LocalPublisher(std::shared_ptr<EventLog> log, RemoteGameConfig config,
                               std::function<double()> clock, double initDelaySeconds)
    : log_(std::move(log)),
      config_(std::move(config)),
      clock_(std::move(clock)),
      initDelay_(initDelaySeconds) {}

bool LocalPublisher::IsInitialized() const {
  return clock_() >= initDelay_;
}

void LocalPublisher::Report(const std::string& event, nlohmann::json fields,
                            const std::string& text) {
  const bool ready = IsInitialized();
  fields["delivered"] = ready;
  log_->Write("publisher", event, std::move(fields),
              ready ? "publisher: " + text : "publisher (not initialized, dropped): " + text);
}

void LocalPublisher::LevelStarted(int level) {
  Report("level_started", {{"level", level}}, "level started " + std::to_string(level));
}

void LocalPublisher::LevelCompleted(int level, int score) {
  Report("level_completed", {{"level", level}, {"score", score}},
         "level completed " + std::to_string(level));
}

void LocalPublisher::LevelFailed(int level, int score) {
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

}  // namespace game
