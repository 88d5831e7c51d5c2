#include "game/ui/ui_level_passed.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/core/game_data.h"
#include "game/economy/money_manager.h"
#include "game/ui/screen_texts.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

std::string UI_LevelPassed::MoneyLine(int earned, int balance) {
  return "本关 +" + std::to_string(earned) + " 金币   余额 " + std::to_string(balance);
}

void UI_LevelPassed::RefreshTexts() {
  GameData* data = GameData::Instance();
  if (!data) return;
  WriteAll(titleTexts, OneLine(data->PlayerWinText));
  // The win has already put the level's pay into the balance.
  const MoneyManager* money = data->MoneyManager.get();
  const int earned = paidOnWin >= 0 ? paidOnWin : money ? money->MoneyEarnedOnLevel : 0;
  const std::string line = MoneyLine(earned, data->Money());
  WriteAll({earnedMoneyText, earnedMoneyTextNoMeta}, line);
}

void UI_LevelPassed::ActivateTab(bool enable) {
  GameData* data = GameData::Instance();
  if (!enable) paidOnWin = -1;
  if (data && data->MetaEnabled()) {
    if (enable) RefreshTexts();
    Show(tab, enable);
    Show(nextLevelButton, false);
    Show(noThanksButton, true);
    // Offered again on every win, not only until the first one was taken.
    Show(moneyMultButton, true);
    return;
  }
  if (enable) {
    Invoke("DelayedTabActivationNoMeta", noMetaDelay, [this] { DelayedTabActivationNoMeta(); });
  } else {
    // A hide before the wait is over must not be undone by it.
    CancelInvoke("DelayedTabActivationNoMeta");
    Show(tabNoMeta, false);
  }
}

void UI_LevelPassed::DelayedTabActivationNoMeta() {
  RefreshTexts();
  Show(tabNoMeta, true);
}

void UI_LevelPassed::MoneyMultiplied() {
  Show(moneyMultButton, false);
  Show(nextLevelButton, true);
  Show(noThanksButton, false);
  // The multiplied money is in the balance now.
  paidOnWin = -1;
  RefreshTexts();
}

}  // namespace game
