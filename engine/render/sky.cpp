/*
 * Reads a three-colour gradient from a material and samples it by height; a view direction is
 * first reduced to a height, then takes the same path.
 */
#include "engine/render/sky.h"

#include <algorithm>

#include "engine/render/material.h"

namespace engine {

SkyGradient SkyGradientOf(const Material& m) {
  SkyGradient g;
  g.top = m.GetColor("_ColorTop", g.top);
  g.middle = m.GetColor("_ColorMid", g.middle);
  g.bottom = m.GetColor("_ColorBot", g.bottom);
  g.middlePosition = m.GetFloat("_Middle", g.middlePosition);
  return g;
}

Vec4 SampleSky(const SkyGradient& g, float h) {
  h = Clamp01(h);
  // A band pinned to an edge leaves the other blend the whole range.
  float m = std::clamp(g.middlePosition, 1e-4f, 1 - 1e-4f);
  // With m = 0.5, h = 0.25 lies halfway from bottom to middle. The clamp on m keeps both divisors
  // above zero.
  if (h < m) return glm::mix(g.bottom, g.middle, h / m);
  return glm::mix(g.middle, g.top, (h - m) / (1 - m));
}

Vec4 SampleSkyDirection(const SkyGradient& g, const Vec3& direction) {
  float len = glm::length(direction);
  float y = len > 0 ? direction.y / len : 0;
  return SampleSky(g, 0.5f + 0.5f * y);
}

}  // namespace engine
