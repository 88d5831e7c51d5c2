#pragma once
// The effects an upgrade plays on every stickman of the player's team: sparks rising around it,
// warm for attack, green for health.

namespace engine {
class TemplateRegistry;
}

namespace game {

class UI_UpgradeTab;

inline constexpr const char* kAttackUpgradeVfxTemplate = "AttackUpgradeVfx";
inline constexpr const char* kHealthUpgradeVfxTemplate = "HealthUpgradeVfx";

void RegisterUpgradeEffects(engine::TemplateRegistry& registry);
// Gives the tab its two effects; nothing for a missing tab.
void LinkUpgradeEffects(engine::TemplateRegistry& registry, UI_UpgradeTab* tab);

}  // namespace game
