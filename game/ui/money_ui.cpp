/*
 * Swaps the canvas between its two money bars: the bar to leave is hidden first, then the other is
 * shown and its amount written at once.
 */
#include "game/ui/money_ui.h"

#include "engine/core/game_object.h"
#include "game/core/game_data.h"
#include "game/economy/money_manager.h"
#include "game/ui/money_bar.h"

namespace game {

namespace {
void Show(MoneyBar* bar, bool show) {
  if (bar) bar->gameObject().SetActive(show);
}
}  // namespace

void MoneyUI::ShowMainMoneyBar() {
  Show(MoneyBarEarned.get(), false);
  MoneyBar* bar = MoneyBarGeneral.get();
  Show(bar, true);
  const GameData* data = GameData::Instance();
  // With no data hub the bar is shown but its number is not written.
  if (bar && data) bar->UpdateMoneyNoAnim(data->Money());
}

void MoneyUI::ShowEarnedMoneyBar() {
  Show(MoneyBarGeneral.get(), false);
  MoneyBar* bar = MoneyBarEarned.get();
  Show(bar, true);
  const GameData* data = GameData::Instance();
  const MoneyManager* money = data ? data->MoneyManager.get() : nullptr;
  // A missing hub or money manager counts as 0 earned.
  if (bar) bar->UpdateMoneyNoAnim(money ? money->MoneyEarnedOnLevel : 0);
}

}  // namespace game
