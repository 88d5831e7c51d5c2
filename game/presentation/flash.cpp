/*
 * Blends an image between two colours and then switches its object off. Each enable restarts the
 * blend from the beginning.
 */
#include "game/presentation/flash.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"

namespace game {

void Flash::Awake() {
  if (!flash) flash = GetComponent<engine::Image>();
}

void Flash::OnEnable() {
  RestartRoutine(routine_, Play());
}

engine::Routine Flash::Play() {
  if (engine::Image* image = flash.get()) image->color = startColor;
  float t = 0;
  for (;;) {
    co_await engine::NextFrame{};
    t += time().deltaTime;
    if (t >= flashTimer) break;
    if (engine::Image* image = flash.get())
      image->color = glm::mix(startColor, finishColor, t / flashTimer);
  }
  // The loop ends before drawing the last step, so the exact end colour is set here.
  if (engine::Image* image = flash.get()) image->color = finishColor;
  gameObject().SetActive(false);
}

}  // namespace game
