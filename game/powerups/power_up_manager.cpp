// The effects are filled in by the power-up work; until then each does nothing.
#include "game/powerups/power_up_manager.h"

#include "engine/core/scene.h"

namespace game {

PowerUpManager* PowerUpManager::Instance() { return nullptr; }

int PowerUpManager::RandomWeaponIndex() { return 0; }
void PowerUpManager::SizeMult(Humanoid&) {}
void PowerUpManager::Clone(Humanoid&, int) {}
void PowerUpManager::SpawnWeapon(Humanoid&, const engine::Template*) {}
void PowerUpManager::GiveBomb(Humanoid&) {}
void PowerUpManager::PowerUpBuffVisual(Humanoid&) {}

}  // namespace game
