#include "game/ui/ui_level_passed.h"

#include "engine/core/game_object.h"
#include "game/core/game_data.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void UI_LevelPassed::ActivateTab(bool enable) {
  GameData* data = GameData::Instance();
  if (data && data->MetaEnabled()) {
    Show(tab, enable);
    Show(nextLevelButton, false);
    Show(noThanksButton, true);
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
  Show(tabNoMeta, true);
}

void UI_LevelPassed::MoneyMultiplied() {
  Show(moneyMultButton, false);
  Show(nextLevelButton, true);
  Show(noThanksButton, false);
}

}  // namespace game
