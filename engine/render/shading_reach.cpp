#include "engine/render/shading_reach.h"

#include <cmath>

namespace engine {

PlacedBox PlaceBox(const Mat4& affine, const Vec3& lo, const Vec3& hi) {
  PlacedBox b;
  b.centre = Vec3(affine * Vec4((lo + hi) * 0.5f, 1));
  Vec3 reach(0);
  for (int i = 0; i < 3; ++i) {
    b.half[i] = Vec3(affine[i]) * ((hi[i] - lo[i]) * 0.5f);
    reach += glm::abs(b.half[i]);
  }
  b.bounds = {b.centre - reach, b.centre + reach};
  return b;
}

bool FogCanReach(const Vec3& eye, const Vec3& lo, const Vec3& hi, float fogStart) {
  // The farthest corner is farther than any point of the box; the slack covers the rounding of
  // the per-pixel distance.
  const Vec3 far = glm::max(glm::abs(lo - eye), glm::abs(hi - eye));
  return glm::length(far) * 1.001f + 1e-3f >= fogStart;
}

namespace {
// Half the width of the box's outline as the light sees it, across `n` (unit, in x and y).
float ReachAcross(const PlacedBox& b, const Vec2& n) {
  return std::abs(glm::dot(Vec2(b.half[0]), n)) + std::abs(glm::dot(Vec2(b.half[1]), n)) +
         std::abs(glm::dot(Vec2(b.half[2]), n));
}

// True when a line across one of the boxes' edges, as the light sees them, parts the two
// outlines by more than `margin`. Each outline is the hull of its box's corners, whose sides
// run along the box's edges: those sides' normals are all the lines that may part them.
bool Parted(const PlacedBox& a, const PlacedBox& b, float margin) {
  const Vec2 apart = Vec2(b.centre - a.centre);
  for (const PlacedBox* box : {&a, &b}) {
    for (const Vec3& edge : box->half) {
      const Vec2 across(-edge.y, edge.x);
      const float length = glm::length(across);
      if (!(length > 1e-9f)) continue;  // an edge along the light
      const Vec2 n = across / length;
      if (std::abs(glm::dot(apart, n)) > ReachAcross(a, n) + ReachAcross(b, n) + margin) {
        return true;
      }
    }
  }
  return false;
}
}  // namespace

bool ShadowCanReach(const std::vector<PlacedBox>& casters, const PlacedBox& receiver,
                    float margin) {
  const Box3& r = receiver.bounds;
  if (r.hi.z >= 1.0f) return true;
  const Vec2 lo = Vec2(r.lo) - Vec2(margin), hi = Vec2(r.hi) + Vec2(margin);
  for (const PlacedBox& caster : casters) {
    const Box3& c = caster.bounds;
    if (c.lo.x > hi.x || c.hi.x < lo.x || c.lo.y > hi.y || c.hi.y < lo.y) continue;
    if (!(c.lo.z < r.hi.z)) continue;  // wholly beyond it from the light
    if (!Parted(caster, receiver, margin)) return true;
  }
  return false;
}

}  // namespace engine
