/*
 * Runs the flash as a routine that OnEnable restarts, one step per frame.
 */
#include "game/ui/upgrade_flash.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"

namespace game {

void UpgradeFlash::OnEnable() {
  RestartRoutine(handle_, Flash());
}

engine::Routine UpgradeFlash::Flash() {
  engine::Image* start = image.get();
  // Kept so the fade scales the image's own alpha and can put it back at the end.
  const float alpha = start ? start->color.a : 1;
  float t = 0;
  while (t < duration) {
    t += scene().time().deltaTime;
    // Capped at 1 so the last frame cannot overshoot. Half way, with growTo at 1.25, the scale is
    // 1.125 and the alpha is halved.
    const float f = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
    transform().SetLocalScale(engine::Vec3(1 + (growTo - 1) * f, 1 + (growTo - 1) * f, 1));
    if (engine::Image* i = image.get()) i->color.a = alpha * (1 - f);
    co_await engine::NextFrame{};
  }
  // Size and alpha are restored before switching off, so the next flash starts from the rest look.
  transform().SetLocalScale({1, 1, 1});
  if (engine::Image* i = image.get()) i->color.a = alpha;
  gameObject().SetActive(false);
}

}  // namespace game
