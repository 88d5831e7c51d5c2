#pragma once
// The screen controller: switches the panels of the game scene's canvas as the level passes
// through its phases (start screen, play, level passed, level failed). The level controller
// decides when each phase begins; the panels fill their own texts when they are switched on.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

class CheatPanel;
class UI_BossFight;
class ItemCollectedNotificationUI;
class MoneyBar;
class MoneyUI;
class UI_PowerUpsRewarded;
class UI_UpgradeTab;
class SettingsUI;
class UI_Hint;
class UI_Level;
class UI_LevelFailed;
class UI_LevelPassed;
class UI_NeedFood;
class UI_Pause;
class UI_Score;
class UI_StartScreen;

class GameUI : public engine::Component {
 public:
  // The scene's one GameUI, found by type and cached; nullptr when there is none.
  static GameUI* Instance();

  engine::Ref<UI_Level> levelUI;
  engine::Ref<UI_NeedFood> needFoodUI;
  engine::Ref<UI_Score> scoreUI;
  engine::Ref<UI_LevelPassed> levelPassedUI;
  engine::Ref<UI_LevelFailed> levelFailedUI;
  engine::Ref<engine::GameObject> HintView;  // the hint's object, shown while it plays
  engine::Ref<UI_Hint> HintAnimator;
  engine::Ref<engine::GameObject> gamePlayTapCheckerButton;  // the full-screen tap area
  engine::Ref<UI_StartScreen> startScreen;
  engine::Ref<UI_Pause> pauseUI;
  engine::Ref<UI_BossFight> BossFightUI;
  engine::Ref<game::ItemCollectedNotificationUI> ItemCollectedNotificationUI;
  engine::Ref<game::SettingsUI> settingsUI;
  engine::Ref<game::MoneyUI> MoneyUI;
  engine::Ref<UI_UpgradeTab> UpgradeTab;
  engine::Ref<UI_PowerUpsRewarded> PowerUpsRewardedUI;
  engine::Ref<game::CheatPanel> CheatPanel;  // the tuning panel; its button shows with cheats on

  int hintShowedTimes = 0;             // since the game started; kept in memory only
  int hintShowedCanBeShowedTimes = 3;  // [Limit: >= 0]
  float showHintDelay = 2;             // [Units: s] scaled
  float levelPassedDelay = 3;          // [Units: s] scaled, from the win to the screen
  float levelFailedDelay = 3;          // [Units: s] scaled, from the loss to the screen

  UI_Level* LevelUI() const { return levelUI.get(); }
  UI_NeedFood* NeedFoodUI() const { return needFoodUI.get(); }
  UI_Score* ScoreUI() const { return scoreUI.get(); }
  UI_LevelPassed* LevelPassedUI() const { return levelPassedUI.get(); }
  UI_LevelFailed* LevelFailedUI() const { return levelFailedUI.get(); }
  UI_BossFight* BossFightPanel() const { return BossFightUI.get(); }

  // Every panel of play and of the level's end off, and the tap area off.
  void DeactivateUI();
  void ActivateStartSceenUI();
  // Play begins: the start screen goes, the hint shows (not on boss levels, at most
  // hintShowedCanBeShowedTimes times per run).
  void ActivateInGameUI();
  // The panels of play on, refreshed; the end screens off; the tap area on.
  void ReactivateInGameUI();
  // Play on a boss level: the boss panel (switched off and on again, so its bar starts full)
  // and the tap area, nothing else.
  void ActivateBossFightUI();
  // Turns the tap area on or off; nothing without one.
  void SetTapAreaActive(bool active);

  void ShowHint();
  void ShowHintDelayed();
  void ShowHintForce();
  // Also cancels a hint still waiting to be shown.
  void HideHint();
  // The frame the hint last appeared on; -1 before. [Units: frames]
  std::int64_t hintShownFrame() const { return hintShownFrame_; }

  // The end screens come after their delays; on a loss the tap area goes off at once, so
  // touches during the wait no longer reach the slingshot. The hint goes at once, and on a won
  // boss level the boss panel starts to leave.
  void ActivateLevelPassedDelayed();
  void ActivateLevelFailedDelayed();
  void ActivateLevelPassedUI();
  void ActivateLevelFailedUI();

 protected:
  void Awake() override;

 private:
  bool OnBossLevel() const;
  bool MetaOn() const;
  MoneyBar* EarnedMoneyBar() const;
  // Every screen change: the cheat panel's button shows only while cheats are available.
  void ShowCheatTabs();

  std::int64_t hintShownFrame_ = -1;
};

}  // namespace game
