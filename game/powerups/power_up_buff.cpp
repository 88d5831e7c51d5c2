/*
 * Plays one flash: the light and glow follow the curve over animTimer, and the object is removed
 * after destroyTimer, which has to be at least as long for the flash to finish.
 */
#include "game/powerups/power_up_buff.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"

namespace game {

void PowerUpBuff::Start() {
  Apply(lightCurve.Evaluate(0));
  StartRoutine(LightAnimation());
  scene().Destroy(&gameObject(), destroyTimer);
}

void PowerUpBuff::Apply(float curveValue) {
  intensity_ = curveValue * lightMaxIntensity;
  if (engine::Light* light = lightComp.get()) light->intensity = std::max(0.0f, intensity_);
  if (engine::GameObject* g = glow.get())
    g->transform().SetLocalScale(engine::Vec3(std::max(0.0f, curveValue) * glowMaxScale));
}

engine::Routine PowerUpBuff::LightAnimation() {
  float t = 0;
  while (t < animTimer) {
    t += time().deltaTime;
    // The last step may evaluate slightly past 1, as t is not capped.
    Apply(lightCurve.Evaluate(animTimer > 0 ? t / animTimer : 1));
    co_await engine::NextFrame{};
  }
}

}  // namespace game
