#include "engine/render/shading_reach.h"

#include <cmath>

namespace engine {

bool FogCanReach(const Vec3& eye, const Vec3& lo, const Vec3& hi, float fogStart) {
  // The farthest corner is farther than any point of the box; the slack covers the rounding of
  // the per-pixel distance.
  const Vec3 far = glm::max(glm::abs(lo - eye), glm::abs(hi - eye));
  return glm::length(far) * 1.001f + 1e-3f >= fogStart;
}

bool ShadowCanReach(const std::vector<Box3>& casters, const Box3& receiver, float margin) {
  if (receiver.hi.z >= 1.0f) return true;
  const Vec2 lo = Vec2(receiver.lo) - Vec2(margin), hi = Vec2(receiver.hi) + Vec2(margin);
  for (const Box3& c : casters) {
    if (c.lo.x <= hi.x && c.hi.x >= lo.x && c.lo.y <= hi.y && c.hi.y >= lo.y &&
        c.lo.z < receiver.hi.z) {
      return true;
    }
  }
  return false;
}

}  // namespace engine
