/*
 * Turns a distance into a share of fog by the chosen mode, and finds or adds the scene's settings
 * system.
 */
#include "engine/render/render_settings.h"

#include <cmath>

#include "engine/core/scene.h"

namespace engine {

float RenderSettings::FogFactor(float distance) const {
  if (!fog) return 0;
  switch (fogMode) {
    case FogMode::Linear:
      return InverseLerp(fogStartDistance, fogEndDistance, distance);
    case FogMode::Exponential:
      return Clamp01(1 - std::exp(-fogDensity * distance));
    case FogMode::ExponentialSquared: {
      float d = fogDensity * distance;
      // With density 0.02 at 25 m, d is 0.5: about 0.22 here, 0.39 in Exponential.
      return Clamp01(1 - std::exp(-d * d));
    }
  }
  return 0;
}

RenderSettings& RenderSettings::Of(Scene& scene) {
  if (auto* s = scene.GetSystem<RenderSettings>()) return *s;
  return *scene.AddSystem<RenderSettings>();
}

}  // namespace engine
