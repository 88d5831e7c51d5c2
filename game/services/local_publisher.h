#pragma once
#include <functional>
#include <memory>

#include "game/services/event_log.h"
#include "game/services/publisher_sdk.h"

namespace game {

// The publisher service as a local stand-in: it reports every call to the event log. Like the
// real service it is not ready at once: until `initDelaySeconds` of the clock have passed it is
// not initialized and drops what it is sent (the log says so).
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
  const RemoteGameConfig& GameConfig() const override { return config_; }

 private:
  void Report(const std::string& event, nlohmann::json fields, const std::string& text);

  std::shared_ptr<EventLog> log_;
  RemoteGameConfig config_;
  std::function<double()> clock_;
  double initDelay_;
};

}  // namespace game
