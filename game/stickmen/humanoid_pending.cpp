// The stickman's operations not built yet: power-up effects and the boss's blows. Each does nothing
// until it is; none pretends to do its work.
#include "game/stickmen/humanoid.h"

namespace game {

// --- Power-up effects: filled by the power-up work ---
void Humanoid::HurricanePU() {}
void Humanoid::SetAsHurricane() {}
void Humanoid::StopHurricane() {}
void Humanoid::CheckStopHurricane() {}
void Humanoid::HitByHurricane(Humanoid*) {}
void Humanoid::ShockWave() {}

// --- The boss's blows: filled by the boss work ---
void Humanoid::BossFightChecking() {}
void Humanoid::BossSwingParticle() {}
void Humanoid::PushAttack() {}

}  // namespace game
