#include "game/level/loading_bar.h"

#include <algorithm>

namespace game {

LoadingBar::Result LoadingBar::Step(float progress) {
  if (progress >= 1) {
    fill_ = 1;
    return {fill_, true, true};
  }
  // The loader reports at most 0.9 while activation is held back.
  seen_ = std::max(seen_, progress / 0.9f);
  if (seen_ > fill_ || fill_ < 0.89f) {
    fill_ = std::clamp(fill_ + smoothLoadingBarModifier, 0.0f, seen_);
  }
  if (fill_ >= 0.89f) {
    fill_ += smoothLoadingBarModifierAfter90Percent;
    allow_ = true;
  }
  return {fill_, allow_, false};
}

}  // namespace game
