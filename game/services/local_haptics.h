#pragma once
#include <memory>

#include "game/services/event_log.h"
#include "game/services/haptics_package.h"

namespace game {

// Vibration as a local stand-in: every request goes to the event log, so a run shows what a
// phone would have felt.
class LocalHaptics : public HapticsPackage {
 public:
  explicit LocalHaptics(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}

  void Play(HapticKind kind) override;
  int played() const { return played_; }

 private:
  std::shared_ptr<EventLog> log_;
  int played_ = 0;
};

}  // namespace game
