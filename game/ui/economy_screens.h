#pragma once
// The canvas parts of the money and the offers: the two money bars, the start screen's upgrade
// tab with its two buttons, and the rewarded power-up offer. Built into the game canvas by the
// screens; the animators are returned so the scene can give them their controllers.

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class CanvasParts;
class GameUI;

struct EconomyAnimators {
  engine::Animator* attackButton = nullptr;
  engine::Animator* healthButton = nullptr;
  engine::Animator* offerButton = nullptr;
};

// The money bars go in front of the panels of play, the upgrade tab onto the start screen's
// tab, the offer over the left edge. Sets GameUI's MoneyUI, UpgradeTab and PowerUpsRewardedUI.
EconomyAnimators BuildEconomyScreens(CanvasParts& parts, engine::GameObject* canvas,
                                     engine::GameObject* startTab, GameUI& ui);

}  // namespace game
