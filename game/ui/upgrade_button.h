#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

enum class UpgradeType { Attack = 0, Health = 1 };
enum class UpgradeButtonState { CanBeBought = 0, CannotBeBought = 1, CanBeBoughtForRv = 2 };

// One stat's button of the upgrade tab: its price, its level and one of three looks (money
// enough, money short, or an advertisement instead).
class UpgradeButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> price;  // shown while money buys the upgrade
  engine::Ref<engine::Text> priceTxt;
  engine::Ref<engine::Text> priceTxtSh;  // the price's shadow
  engine::Ref<engine::Text> upgradeLevel;
  engine::Ref<engine::GameObject> canUpgrade;
  engine::Ref<engine::GameObject> cannotUpgrade;
  engine::Ref<engine::GameObject> adUpgrade;
  std::string rewardedPlace;  // reported each time the advertisement look shows
  game::UpgradeType UpgradeType = game::UpgradeType::Attack;
  game::UpgradeButtonState UpgradeButtonState = game::UpgradeButtonState::CanBeBought;
  engine::Ref<engine::Animator> animator;
  std::string animatorNoMoneyKey = "NoMoney";
  std::string cannotUpgradeAnim = "ButtonUpgradeICantUpgrade";
  std::string noMoneyStillAnim = "ButtonUpgradeIIdleNoMovement";
  engine::Ref<engine::GameObject> upgradeAnimObject;  // switched off and on to replay its effect

  static constexpr const char* kLevelPrefix = "等级";

  void UpdateButton(bool canBeUpdatedForRv, int newPrice, int level, bool animHard);
  void UpdatePrice(int newPrice);
  void UpdateLvl(int lvl);
  void UpdateVisualsOnState();
  void UpgradeAnim();
  void CannotUpgradeAnim();
  // The press: handed to the screens' upgrade tab.
  void UpgradeButtonPressed();
};

}  // namespace game
