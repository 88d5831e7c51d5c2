/*
 * Tests a box against the view volume, bounds a placed box in the world, and estimates size on
 * screen. Both box functions walk the same eight corners.
 */
#include "engine/render/view_culling.h"

#include <cmath>

namespace engine {

namespace {
Vec3 Corner(const Vec3& lo, const Vec3& hi, int c) {
  return {(c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z};
}
}  // namespace

// A side's bit survives only if all eight corners lie beyond that side. Corners beyond different
// sides leave no common bit, so such a box is kept even if it misses the view.
bool OutsideView(const Mat4& viewProj, const Vec3& lo, const Vec3& hi) {
  // Bit 2k: beyond the low side of axis k (x < -w); bit 2k+1: beyond its high side (x > w).
  int outsideAll = 0x3f;
  for (int c = 0; c < 8; ++c) {
    const Vec4 p = viewProj * Vec4(Corner(lo, hi, c), 1);
    int outside = 0;
    for (int k = 0; k < 3; ++k) {
      if (p[k] < -p.w) outside |= 1 << (2 * k);
      if (p[k] > p.w) outside |= 1 << (2 * k + 1);
    }
    outsideAll &= outside;
    if (!outsideAll) return false;
  }
  return outsideAll != 0;
}

void WorldBounds(const Mat4& model, const Vec3& lo, const Vec3& hi, Vec3& worldLo, Vec3& worldHi) {
  // Starts inside out, so the first corner sets both ends.
  worldLo = Vec3(1e30f);
  worldHi = Vec3(-1e30f);
  for (int c = 0; c < 8; ++c) {
    const Vec3 p = Vec3(model * Vec4(Corner(lo, hi, c), 1));
    worldLo = glm::min(worldLo, p);
    worldHi = glm::max(worldHi, p);
  }
}

float PixelsAcross(float worldSize, float depth, float fieldOfView, float viewportHeight) {
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  if (!(depth > 1e-4f) || !(tanHalf > 0)) return 1e30f;
  // 1 m at depth 10 with a 90 degree view and 1000 px height gives 1 / 20 * 1000 = 50 px.
  return worldSize / (2 * depth * tanHalf) * viewportHeight;
}

}  // namespace engine
