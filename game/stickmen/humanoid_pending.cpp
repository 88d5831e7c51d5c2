// The stickman's operations not built yet: reanimation, power-up effects,
// emotes and the level's outcome. Each does nothing until it is; none pretends to do its work.
#include "game/stickmen/humanoid.h"

namespace game {

// --- Reanimation: filled by the revive work ---
Humanoid* Humanoid::FindNearestReanimatableDead() {
  return nullptr;
}
bool Humanoid::CheckIfCanRunForReanimation() {
  return false;
}  // no doctor runs yet
void Humanoid::RunForReanimation(Humanoid*) {}
void Humanoid::CheckReanimaitonDistance() {}
void Humanoid::StartReanimation() {}
void Humanoid::CheckIfCanReanimateNow() {}  // a clip event that does nothing by design
void Humanoid::ReanimationOver() {}
void Humanoid::ReleaseReanimatable() {}
void Humanoid::ResetReanimationValues() {}
void Humanoid::Resurrect() {}  // will also clear deathDone_ and deathCounted_
void Humanoid::DelayedAiReEnable() {}

// --- Power-up effects: filled by the power-up work ---
void Humanoid::HurricanePU() {}
void Humanoid::SetAsHurricane() {}
void Humanoid::StopHurricane() {}
void Humanoid::CheckStopHurricane() {}
void Humanoid::HitByHurricane(Humanoid*) {}
void Humanoid::ShockWave() {}
void Humanoid::AttachBomb() {}

// --- Emotes, colours and the level's outcome: filled by the outcome work ---
void Humanoid::StartEmojiSpawning() {}
void Humanoid::StopEmojiSpawning() {}
void Humanoid::SpawnEmoji() {}
void Humanoid::ChangeColorTo(const engine::Vec4&) {}
void Humanoid::SetColorTo(const engine::Vec4&) {}
void Humanoid::CheckWhoWin() {}
void Humanoid::WinBehavior() {}
void Humanoid::LooseBehavior() {}
void Humanoid::RunToPlateOnVictory() {}
void Humanoid::RandomFinalMove() {}

}  // namespace game
