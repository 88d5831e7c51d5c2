#pragma once
// The look of a settings switch, one design for sound and vibration: a background and an icon
// whose colours (and icon glyph) show whether the setting is on. Enabling the button shows the
// setting's look at once; UpdateButton() fades to it from the colours the button has now, so a
// second tap during a fade turns back from where the first one had got to.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GameData;

class SettingButton : public engine::Component {
 public:
  engine::Ref<engine::Image> imageBack;  // background
  engine::Vec4 backOnColor{0.26f, 0.78f, 0.36f, 1};
  engine::Vec4 backOffColor{0.45f, 0.47f, 0.52f, 1};
  engine::Ref<engine::Text> imageForw;  // icon, drawn as a glyph
  engine::Vec4 forwOnColor{1, 1, 1, 1};
  engine::Vec4 forwOffColor{0.2f, 0.21f, 0.24f, 1};
  std::string onSprite;    // the icon's glyph while on
  std::string offSprite;   // the icon's glyph while off
  float animTimer = 0.5f;  // [Units: s] scaled [Limit: >= 0]
  engine::Ref<GameData> gameData;

  // Stops a running fade and fades to the look of the setting as it is now.
  void UpdateButton();
  bool IsFading() const { return fade_.IsRunning(); }
  // The setting this button shows; false without a data hub.
  bool SettingIsOn();

 protected:
  void OnEnable() override;
  virtual bool Setting(const GameData& data) const = 0;
  void ShowOn();
  void ShowOff();

 private:
  void Show(bool on);
  engine::Routine Fade(bool on);

  engine::RoutineHandle fade_;
};

// Shows GameData.Sound.
class SoundButton : public SettingButton {
 public:
  void SoundOn() { ShowOn(); }
  void SoundOff() { ShowOff(); }

 protected:
  bool Setting(const GameData& data) const override;
};

// Shows GameData.Vibration.
class VibrationButton : public SettingButton {
 public:
  void VibrationOn() { ShowOn(); }
  void VibrationOff() { ShowOff(); }

 protected:
  bool Setting(const GameData& data) const override;
};

}  // namespace game
