#include "game/ui/ui_level_failed.h"

#include "engine/core/game_object.h"
#include "game/core/game_data.h"
#include "game/core/home_base.h"
#include "game/core/level_data.h"
#include "game/props/food.h"
#include "game/ui/screen_texts.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

bool UI_LevelFailed::CanTakeBack() {
  GameData* data = GameData::Instance();
  LevelData* level = data ? data->LevelData() : nullptr;
  HomeBase* theirs = level ? level->OpponentHomeBase() : nullptr;
  if (!theirs || theirs->FoodOnBase.empty()) return false;
  // The same item the take-back moves: the last one delivered, if it still exists.
  const engine::GameObject* last = theirs->FoodOnBase.back().get();
  return last && last->GetComponent<Food>();
}

void UI_LevelFailed::RefreshStealButtons() {
  const bool canTakeBack = CanTakeBack();
  for (const auto& b : stealButtons) Show(b, canTakeBack);
}

void UI_LevelFailed::ActivateTab(bool enable) {
  GameData* data = GameData::Instance();
  if (data && enable) WriteAll(titleTexts, OneLine(data->OpponentWinText));
  if (data && data->MetaEnabled()) {
    if (enable) RefreshStealButtons();
    Show(tab, enable);
    return;
  }
  if (enable) {
    Invoke("DelayedNoMetaTabActivation", noMetaDelay, [this] { DelayedNoMetaTabActivation(); });
  } else {
    // A hide before the wait is over must not be undone by it.
    CancelInvoke("DelayedNoMetaTabActivation");
    Show(tabNoMeta, false);
  }
}

void UI_LevelFailed::DelayedNoMetaTabActivation() {
  RefreshStealButtons();
  Show(tabNoMeta, true);
}

}  // namespace game
