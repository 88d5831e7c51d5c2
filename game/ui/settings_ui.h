#pragma once
// The settings panel: sound and vibration switches. A tap on a switch flips its setting, which
// the data hub stores at once, and fades the switch to its new look.
#include "engine/core/component.h"

namespace game {

class GameData;
class SoundButton;
class VibrationButton;

class SettingsUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> settingsTab;
  engine::Ref<SoundButton> soundButton;
  engine::Ref<VibrationButton> vibrationButton;
  engine::Ref<GameData> gameData;

  void ActivateTab();
  void DeactivateTab();
  bool IsOpen() const;
  void UpdateSoundButton();
  void UpdateVibrationButton();

  // What the switches' taps do: flip, store, redraw; the tap sounds and pulses only once the new
  // setting allows it.
  void ToggleSound();
  void ToggleVibration();

 protected:
  void Awake() override;
};

}  // namespace game
