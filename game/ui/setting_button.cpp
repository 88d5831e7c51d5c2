/*
 * Draws a switch from a setting that the subclasses read out of the data hub. Enabling goes
 * through Show, which sets the look in one step, while UpdateButton starts Fade, which gets there
 * over animTimer. Both share fade_, so at most one fade writes the colours.
 */
#include "game/ui/setting_button.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "game/core/game_data.h"

namespace game {

void SettingButton::OnEnable() {
  gameData = GameData::Instance();
  // A fade still running would write over the colours that Show sets next.
  fade_.Stop();
  Show(SettingIsOn());
}

bool SettingButton::SettingIsOn() {
  if (!gameData) gameData = GameData::Instance();
  const GameData* data = gameData.get();
  return data && Setting(*data);
}

void SettingButton::ShowOn() {
  Show(true);
}

void SettingButton::ShowOff() {
  Show(false);
}

void SettingButton::Show(bool on) {
  if (engine::Image* back = imageBack.get()) back->color = on ? backOnColor : backOffColor;
  if (engine::Text* icon = imageForw.get()) {
    icon->text = on ? onSprite : offSprite;
    icon->color = on ? forwOnColor : forwOffColor;
  }
}

void SettingButton::UpdateButton() {
  RestartRoutine(fade_, Fade(SettingIsOn()));
}

engine::Routine SettingButton::Fade(bool on) {
  engine::Image* back = imageBack.get();
  engine::Text* icon = imageForw.get();
  // The start colours are taken once, before the loop, so each frame mixes from the same point:
  // with animTimer 0.5 and t 0.125, k is 0.25.
  const engine::Vec4 backFrom = back ? back->color : engine::Vec4(0);
  const engine::Vec4 iconFrom = icon ? icon->color : engine::Vec4(0);
  const engine::Vec4 backTo = on ? backOnColor : backOffColor;
  const engine::Vec4 iconTo = on ? forwOnColor : forwOffColor;
  if (icon) icon->text = on ? onSprite : offSprite;
  float t = 0;
  while (t < animTimer) {
    t += time().deltaTime;
    const float k = animTimer > 0 ? std::clamp(t / animTimer, 0.0f, 1.0f) : 1.0f;
    // The refs are read again on each pass, as the objects may go away between frames.
    if ((back = imageBack.get())) back->color = glm::mix(backFrom, backTo, k);
    if ((icon = imageForw.get())) icon->color = glm::mix(iconFrom, iconTo, k);
    co_await engine::NextFrame{};
  }
  // With animTimer 0 the loop never runs, and these lines alone set the final colours.
  if ((back = imageBack.get())) back->color = backTo;
  if ((icon = imageForw.get())) icon->color = iconTo;
}

bool SoundButton::Setting(const GameData& data) const {
  return data.Sound();
}

bool VibrationButton::Setting(const GameData& data) const {
  return data.Vibration();
}

}  // namespace game
