/*
 * Moves the scene's canvas from one phase of a level to the next by switching panels on and off; a
 * panel whose reference is empty is skipped. ActivateStartSceenUI clears the canvas before it
 * builds the start screen, and ActivateInGameUI takes that screen away. The panels of play come
 * from ReactivateInGameUI, or from ActivateBossFightUI on a boss level. The end screens and the
 * delayed hint run on named timers, so a change of phase has to cancel an end screen that is still
 * waiting. Money signals reach the panels through handlers connected in Awake.
 */
#include "game/ui/game_ui.h"

#include "engine/core/scene.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/economy/money_manager.h"
#include "game/ui/cheat_panel.h"
#include "game/ui/money_bar.h"
#include "game/ui/money_ui.h"
#include "game/ui/ui_boss_fight.h"
#include "game/ui/ui_hint.h"
#include "game/ui/ui_level.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_passed.h"
#include "game/ui/ui_need_food.h"
#include "game/ui/ui_score.h"
#include "game/ui/ui_start_screen.h"
#include "game/ui/ui_upgrade_tab.h"

namespace game {

namespace {
// Timer names shared by Invoke and CancelInvoke. The action itself is the lambda given to Invoke,
// so a name only has to be the same in both calls.
constexpr const char* kShowHint = "ShowHintForce";
constexpr const char* kPassed = "ActivateLevelPassedUI";
constexpr const char* kFailed = "ActivateLevelFailedUI";
}  // namespace

GameUI* GameUI::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Single<GameUI>() : nullptr;
}

void GameUI::Awake() {
  DeactivateUI();
  GameData* data = GameData::Instance();
  if (MoneyManager* money = data ? data->MoneyManager.get() : nullptr) {
    // The handlers keep Refs instead of plain pointers and look them up at each signal; when a
    // lookup gives null, the signal is ignored.
    money->MoneyMultiplied.Connect([ui = engine::Ref<GameUI>(this)] {
      GameUI* self = ui.get();
      if (UI_LevelPassed* passed = self ? self->LevelPassedUI() : nullptr)
        passed->MoneyMultiplied();
    });
    // The coins of a burst have landed: their money counts up on the earned bar.
    money->MoneyShown.Connect(
        [ui = engine::Ref<GameUI>(this), m = engine::Ref<MoneyManager>(money)] {
          GameUI* self = ui.get();
          const MoneyManager* manager = m.get();
          MoneyBar* bar = self ? self->EarnedMoneyBar() : nullptr;
          // A bar that is switched off is skipped and keeps its old number.
          if (bar && manager && bar->gameObject().activeSelf())
            bar->UpdateMoney(manager->MoneyEarnedOnLevel);
        });
  }
}

bool GameUI::MetaOn() const {
  const GameData* data = GameData::Instance();
  return data && data->MetaEnabled();
}

// The type is written game::MoneyUI because the member MoneyUI hides the type's name inside this
// class.
MoneyBar* GameUI::EarnedMoneyBar() const {
  const game::MoneyUI* money = MoneyUI.get();
  return money ? money->MoneyBarEarned.get() : nullptr;
}

// Without game data or level data the level counts as an ordinary one, so the hint may show.
bool GameUI::OnBossLevel() const {
  GameData* data = GameData::Instance();
  LevelData* level = data ? data->LevelData() : nullptr;
  return level && level->IsBossLevel;
}

void GameUI::ShowCheatTabs() {
  if (game::CheatPanel* panel = CheatPanel.get()) panel->ShowCheatTabsOnStart();
}

void GameUI::SetTapAreaActive(bool active) {
  if (engine::GameObject* area = gamePlayTapCheckerButton.get()) area->SetActive(active);
}

// The start screen, the upgrade tab, the hint and the money bars are not touched here; the phase
// methods switch them themselves.
void GameUI::DeactivateUI() {
  // An end screen still waiting would otherwise pop up over the next phase.
  CancelInvoke(kPassed);
  CancelInvoke(kFailed);
  if (UI_Level* p = levelUI.get()) p->ActivateTab(false);
  if (UI_NeedFood* p = needFoodUI.get()) p->ActivateTab(false);
  if (UI_Score* p = scoreUI.get()) p->ActivateTab(false);
  if (UI_LevelPassed* p = levelPassedUI.get()) p->ActivateTab(false);
  if (UI_LevelFailed* p = levelFailedUI.get()) p->ActivateTab(false);
  if (UI_BossFight* p = BossFightUI.get()) p->ActivateTab(false);
  SetTapAreaActive(false);
}

void GameUI::ActivateStartSceenUI() {
  // Has to come first: it also switches off the level panel, which is turned on again below.
  DeactivateUI();
  if (game::MoneyUI* money = MoneyUI.get(); money && MetaOn()) money->ShowMainMoneyBar();
  if (UI_StartScreen* s = startScreen.get()) s->Activate(true);
  if (UI_UpgradeTab* tab = UpgradeTab.get()) tab->Activate(true);
  if (UI_Level* p = levelUI.get()) p->ActivateTab(true);
  ShowCheatTabs();
}

void GameUI::ActivateInGameUI() {
  if (UI_StartScreen* s = startScreen.get()) s->Activate(false);
  if (UI_UpgradeTab* tab = UpgradeTab.get()) tab->Activate(false);
  if (game::MoneyUI* money = MoneyUI.get(); money && MetaOn()) money->ShowEarnedMoneyBar();
  // With a limit of 3, the hint shows at counts 0, 1 and 2, and the fourth start of play goes
  // without it. Hints shown through ShowHintForce from elsewhere use up the same count.
  if (!OnBossLevel() && hintShowedTimes < hintShowedCanBeShowedTimes) ShowHintForce();
}

void GameUI::ReactivateInGameUI() {
  CancelInvoke(kPassed);
  CancelInvoke(kFailed);
  // The score panel goes off here and on again below, so it is switched on afresh even if it was
  // already showing.
  if (UI_Score* p = scoreUI.get()) p->ActivateTab(false);
  if (UI_Level* p = levelUI.get()) p->ActivateTab(true);
  if (UI_NeedFood* p = needFoodUI.get()) p->ActivateTab(true);
  if (UI_Score* p = scoreUI.get()) p->ActivateTab(true);
  if (UI_LevelPassed* p = levelPassedUI.get()) p->ActivateTab(false);
  if (UI_LevelFailed* p = levelFailedUI.get()) p->ActivateTab(false);
  if (UI_BossFight* p = BossFightUI.get()) p->ActivateTab(false);
  ShowCheatTabs();
  SetTapAreaActive(true);
}

void GameUI::ActivateBossFightUI() {
  CancelInvoke(kPassed);
  CancelInvoke(kFailed);
  SetTapAreaActive(true);
  UI_BossFight* boss = BossFightUI.get();
  if (boss) boss->ActivateTab(false);
  if (UI_Score* p = scoreUI.get()) p->ActivateTab(false);
  if (UI_Level* p = levelUI.get()) p->ActivateTab(false);
  if (UI_NeedFood* p = needFoodUI.get()) p->ActivateTab(false);
  if (UI_LevelPassed* p = levelPassedUI.get()) p->ActivateTab(false);
  if (UI_LevelFailed* p = levelFailedUI.get()) p->ActivateTab(false);
  if (boss) boss->ActivateTab(true);
  ShowCheatTabs();
  // ActivateInGameUI asks for this bar to be shown, so it has to run before this method; in the
  // other order the bar could come back during the boss fight.
  if (MoneyBar* bar = EarnedMoneyBar(); bar && MetaOn()) bar->DisableBar();
}

// Shows the hint whatever the count says; the limit is left to the callers. Each call still adds
// to the count, even when the hint's objects are missing.
void GameUI::ShowHintForce() {
  if (engine::GameObject* view = HintView.get()) view->SetActive(true);
  if (UI_Hint* hint = HintAnimator.get()) hint->SetEnabled(true);
  hintShowedTimes += 1;
  // HideHintHelper compares this with the current frame to ignore the touch that brought the hint
  // up.
  hintShownFrame_ = scene().time().frameCount;
}

void GameUI::ShowHint() {
  if (hintShowedTimes < hintShowedCanBeShowedTimes) ShowHintForce();
}

void GameUI::ShowHintDelayed() {
  // The limit is tested when the timer is set; ShowHintForce does not test it again when the timer
  // fires.
  if (hintShowedTimes >= hintShowedCanBeShowedTimes) return;
  Invoke(kShowHint, showHintDelay, [this] { ShowHintForce(); });
}

void GameUI::HideHint() {
  CancelInvoke(kShowHint);
  if (UI_Hint* hint = HintAnimator.get()) hint->SetEnabled(false);
  if (engine::GameObject* view = HintView.get()) view->SetActive(false);
}

void GameUI::ActivateLevelPassedDelayed() {
  // Nothing is left to aim at.
  HideHint();
  // The level flow calls this once the win has paid the level's money into the balance.
  GameData* data = GameData::Instance();
  const MoneyManager* money = data ? data->MoneyManager.get() : nullptr;
  // Stored now because the screen opens only levelPassedDelay seconds later, when the amount may
  // have changed. -1 means there is no money manager, since 0 is a real result: a win that earned
  // nothing.
  if (UI_LevelPassed* p = levelPassedUI.get())
    p->paidOnWin = money ? money->MoneyEarnedOnLevel : -1;
  if (UI_BossFight* boss = BossFightUI.get(); boss && OnBossLevel()) boss->DisappearAnimated();
  // The tap area is left as it is during this wait, unlike after a loss; ActivateLevelPassedUI
  // turns it off.
  Invoke(kPassed, levelPassedDelay, [this] { ActivateLevelPassedUI(); });
}

void GameUI::ActivateLevelFailedDelayed() {
  // Nothing is left to aim at.
  HideHint();
  Invoke(kFailed, levelFailedDelay, [this] { ActivateLevelFailedUI(); });
  SetTapAreaActive(false);
}

// Of the panels of play only the food panel goes; the level and score panels keep their state
// behind the end screen.
void GameUI::ActivateLevelPassedUI() {
  SetTapAreaActive(false);
  if (MoneyBar* bar = EarnedMoneyBar(); bar && MetaOn()) bar->HideMoneyBar();
  if (UI_NeedFood* p = needFoodUI.get()) p->ActivateTab(false);
  if (UI_LevelPassed* p = levelPassedUI.get()) p->ActivateTab(true);
  ShowCheatTabs();
}

void GameUI::ActivateLevelFailedUI() {
  SetTapAreaActive(false);
  if (MoneyBar* bar = EarnedMoneyBar(); bar && MetaOn()) bar->HideMoneyBar();
  if (UI_NeedFood* p = needFoodUI.get()) p->ActivateTab(false);
  if (UI_LevelFailed* p = levelFailedUI.get()) p->ActivateTab(true);
  ShowCheatTabs();
}

}  // namespace game
