#pragma once

namespace game {

// The kinds of vibration the haptics package can play.
enum class HapticKind { Selection, LightImpact, MediumImpact, HeavyImpact, Success, Failure };

const char* HapticKindName(HapticKind kind);

// The device's vibration, behind an interface: the window logs each request, the web page asks
// the browser to vibrate.
class HapticsPackage {
 public:
  virtual ~HapticsPackage() = default;
  virtual void Play(HapticKind kind) = 0;
};

}  // namespace game
