// The stickman's operations not built yet: power-up effects. Each does nothing until it is;
// none pretends to do its work.
#include "game/stickmen/humanoid.h"

namespace game {

// --- Power-up effects: filled by the power-up work ---
void Humanoid::HurricanePU() {}
void Humanoid::SetAsHurricane() {}
void Humanoid::StopHurricane() {}
void Humanoid::CheckStopHurricane() {}
void Humanoid::HitByHurricane(Humanoid*) {}
void Humanoid::ShockWave() {}

}  // namespace game
