#pragma once
// The power-ups' templates: the pickup, a look per kind, the weapons and their display models,
// the flash on a stickman and the small revive effect.
namespace engine {
class TemplateRegistry;
}

namespace game {

class PowerUpManager;

inline constexpr const char* kPowerUpPickupTemplate = "PowerUp Pickup";
inline constexpr const char* kPowerUpBuffTemplate = "PowerUp Buff";
inline constexpr const char* kGrowLookTemplate = "PowerUp Look Grow";
inline constexpr const char* kClonesLookTemplate = "PowerUp Look Clones";
inline constexpr const char* kBombLookTemplate = "PowerUp Look Bomb";
inline constexpr const char* kSwordTemplate = "Weapon Sword";
inline constexpr const char* kClubTemplate = "Weapon Club";
inline constexpr const char* kSwordLookTemplate = "PowerUp Look Sword";
inline constexpr const char* kClubLookTemplate = "PowerUp Look Club";
inline constexpr const char* kReviveSmallTemplate = "Revive Small Effect";

void RegisterPowerUpTemplates(engine::TemplateRegistry& registry);
// Hands the manager its templates and fills the list of the unlock-all levels.
void LinkPowerUpTemplates(const engine::TemplateRegistry& registry, PowerUpManager& manager);

}  // namespace game
