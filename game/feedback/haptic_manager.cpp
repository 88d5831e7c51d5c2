/*
 * Turns six named moments into haptic kinds through one helper, which looks up the hub and the
 * vibration switch on every call, so a changed setting holds from the next one.
 */
#include "game/feedback/haptic_manager.h"

#include "game/core/game_data.h"
#include "game/services/velmor_imp.h"

namespace game {

namespace {
void Play(HapticKind kind) {
  GameData* data = GameData::Instance();
  if (!data || !data->Vibration()) return;
  // A hub without a velmor of its own falls back to the one CREATOR supplies.
  VelmorImp& velmor = data->velmor ? *data->velmor : CREATOR::GetVelmor();
  velmor.haptics().Play(kind);
}
}  // namespace

void HapticManager::HapticSuperLight() {
  Play(HapticKind::Selection);
}
void HapticManager::HapticLight() {
  Play(HapticKind::LightImpact);
}
void HapticManager::HapticMedium() {
  Play(HapticKind::MediumImpact);
}
void HapticManager::HapticHeavy() {
  Play(HapticKind::HeavyImpact);
}
void HapticManager::HapticLevelPassed() {
  Play(HapticKind::Success);
}
void HapticManager::HapticGameOver() {
  Play(HapticKind::Failure);
}

}  // namespace game
