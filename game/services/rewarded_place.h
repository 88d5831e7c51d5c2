#pragma once

namespace game {

// The places in the game that offer a rewarded advertisement.
enum class RewardedPlace : int { MoneyMult = 0, Revive = 1, UpgradeAttack = 2, UpgradeHealth = 3 };

}  // namespace game
