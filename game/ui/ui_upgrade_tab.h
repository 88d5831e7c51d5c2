#pragma once
#include "engine/core/component.h"

namespace engine {
struct Template;
}

namespace game {

class UpgradeButton;

// The start screen's upgrades of the player's attack and health. The next level of a stat costs
// its price per level times the current level; with the money short, one advertisement per stat
// per showing of the tab buys it instead.
class UI_UpgradeTab : public engine::Component {
 public:
  engine::Ref<engine::GameObject> upgradeTab;
  engine::Ref<UpgradeButton> attackUpgradeButton;
  engine::Ref<UpgradeButton> healthUpgradeButton;
  engine::Ref<UpgradeButton> upgradeButtonPressed;  // the last press, for the advertisement
  int attackUpgradePriceForLevel = 100;
  int healthUpgradePriceForLevel = 100;
  // Played on every player's stickman after an upgrade; none plays nothing.
  const engine::Template* AttackUpgradeVfx = nullptr;
  const engine::Template* HealthUpgradeVfx = nullptr;
  bool canUpgradeAttackAd = true;
  bool canUpgradeHealthAd = true;

  int AttackUpgradeValue() const;
  int HealthUpgradeValue() const;

  // True shows the tab with both advertisement upgrades on offer again.
  void Activate(bool state);
  void UpdateButtons(bool animHard);
  void UpdateAttackButton(bool animHard);
  void UpdateHealthButton(bool animHard);
  // A press of one of the two buttons; any other button is ignored.
  void UpgradeButtonPressed(UpgradeButton* button);
  // An upgrade advertisement was watched: the last pressed button's stat goes up, free.
  void UpgradeForRvSuccess();

 protected:
  void Start() override;

 private:
  // The effect, the stickmen's new stats and the buttons' new looks after any upgrade.
  void UpgadeLastButtonPressed();
};

}  // namespace game
