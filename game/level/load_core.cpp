/*
 * Drives the loading bar one step per frame from the reported progress, and releases the loaded
 * scene once the bar allows it.
 */
#include "game/level/load_core.h"

#include "engine/ui/graphic.h"

namespace game {

void LoadCore::Start() {
  StartRoutine(Load());
}

engine::Routine LoadCore::Load() {
  LoadingBar bar;
  bar.smoothLoadingBarModifier = smoothLoadingBarModifier;
  bar.smoothLoadingBarModifierAfter90Percent = smoothLoadingBarModifierAfter90Percent;
  co_await engine::EndOfFrame{};
  bool allowed = false;
  for (;;) {
    const LoadingBar::Result r = bar.Step(progress ? progress() : 1.0f);
    if (auto* image = loadBar.get()) image->fillAmount = std::min(r.fill, 1.0f);
    if (r.allowActivation && !allowed) {
      allowed = true;
      if (allowActivation) allowActivation();
    }
    co_await engine::EndOfFrame{};
    // Tested after the wait, so the last fill gets its frame before the routine ends.
    if (r.done) co_return;
  }
}

}  // namespace game
