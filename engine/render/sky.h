#pragma once
// The three-band gradient sky. The GL sky shader does the same sums per pixel; this is the
// reference that the tests check and that headless code can sample.
#include "engine/core/math.h"

namespace engine {

struct SkyGradient {
  Vec4 top{0.3f, 0.5f, 0.9f, 1};  // "_ColorTop"
  Vec4 middle{0.7f, 0.8f, 1, 1};  // "_ColorMid"
  Vec4 bottom{1, 0.9f, 0.8f, 1};  // "_ColorBot"
  float middlePosition = 0.5f;    // "_Middle" [Limit: 0..1] height of the middle band
};

class Material;
// The gradient a Sky material describes (missing properties keep SkyGradient's defaults).
SkyGradient SkyGradientOf(const Material& m);

// Colour at height `h` of the sky: 0 is straight down, 1 straight up (h = 0.5 + 0.5 * dir.y
// for a view direction). Below the middle band it blends bottom to middle, above it middle to
// top, so the middle colour is exact at h = middlePosition.
Vec4 SampleSky(const SkyGradient& g, float h);
// For a view direction (need not be unit length; zero reads as the horizon).
Vec4 SampleSkyDirection(const SkyGradient& g, const Vec3& direction);

}  // namespace engine
