/*
 * Turns a vibration request into a count and one event log entry, with the kind as a short word in
 * both the fields and the text.
 */
#include "game/services/local_haptics.h"

#include <string>

namespace game {

const char* HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection:
      return "selection";
    case HapticKind::LightImpact:
      return "light";
    case HapticKind::MediumImpact:
      return "medium";
    case HapticKind::HeavyImpact:
      return "heavy";
    case HapticKind::Success:
      return "success";
    case HapticKind::Failure:
      return "failure";
  }
  // Reached only by a value outside the cases above, such as a cast integer.
  return "?";
}

void LocalHaptics::Play(HapticKind kind) {
  ++played_;
  const std::string name = HapticKindName(kind);
  log_->Write("haptics", "play", {{"kind", name}}, "haptics: " + name);
}

}  // namespace game
