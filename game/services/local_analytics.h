/*
 * Declares an AnalyticsSdk implementation that code can use through the base interface while the
 * calls end up in an event log. It holds that log together with a counter that starts at zero and
 * can be read from outside.
 */
#pragma once
#include <memory>

#include "game/services/analytics_sdk.h"
#include "game/services/event_log.h"

namespace game {

// The analytics service as a local stand-in: every call goes to the event log.
class LocalAnalytics : public AnalyticsSdk {
 public:
  // Ownership of the log is shared, so it stays alive at least as long as this object.
  explicit LocalAnalytics(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}

  void Initialize() override;
  void ProgressionEvent(ProgressionStatus status, const std::string& first,
                        const std::string& second) override;
  void DesignEvent(const std::string& name, std::optional<float> value) override;
  void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                     const std::string& itemType, const std::string& itemId) override;
  void ErrorEvent(ErrorSeverity severity, const std::string& text) override;

  int initializeCount() const { return initializeCount_; }

 private:
  std::shared_ptr<EventLog> log_;
  int initializeCount_ = 0;
};

}  // namespace game
