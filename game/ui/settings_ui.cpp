/*
 * Opens and closes the settings tab and carries a switch's tap through to the data hub. A toggle
 * writes the flipped setting first, then has the button redraw itself, then gives the tap's
 * feedback.
 */
#include "game/ui/settings_ui.h"

#include "engine/core/scene.h"
#include "game/core/game_data.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/haptic_manager.h"
#include "game/ui/setting_button.h"

namespace game {

namespace {
void Feedback() {
  HapticManager::HapticMedium();
  if (AudioManager* audio = AudioManager::Instance()) audio->Tap();
}
}  // namespace

void SettingsUI::Awake() {
  gameData = scene().FindObjectOfType<GameData>(true);
}

void SettingsUI::ActivateTab() {
  if (engine::GameObject* tab = settingsTab.get()) tab->SetActive(true);
}

void SettingsUI::DeactivateTab() {
  if (engine::GameObject* tab = settingsTab.get()) tab->SetActive(false);
}

bool SettingsUI::IsOpen() const {
  const engine::GameObject* tab = settingsTab.get();
  return tab && tab->activeSelf();
}

void SettingsUI::UpdateSoundButton() {
  if (SoundButton* b = soundButton.get()) b->UpdateButton();
}

void SettingsUI::UpdateVibrationButton() {
  if (VibrationButton* b = vibrationButton.get()) b->UpdateButton();
}

void SettingsUI::ToggleSound() {
  // Looks the hub up again if Awake found none; when there is still none, the tap changes nothing
  // and gives no feedback.
  if (!gameData) gameData = GameData::Instance();
  GameData* data = gameData.get();
  if (!data) return;
  // Must come before the redraw, because the button reads the setting back from the hub to choose
  // the colours it fades to.
  data->SetSound(!data->Sound());
  UpdateSoundButton();
  Feedback();
}

void SettingsUI::ToggleVibration() {
  if (!gameData) gameData = GameData::Instance();
  GameData* data = gameData.get();
  if (!data) return;
  data->SetVibration(!data->Vibration());
  UpdateVibrationButton();
  // Comes after the setter, so the tap's pulse and sound meet the new value.
  Feedback();
}

}  // namespace game
