/*
 * Works out whether and how strongly an overlay quad shows at a point. FillCovers tests the fill
 * in uv, while ShapeCoverage takes pixels from the centre and turns a signed edge distance into
 * coverage. The functions keep no state.
 */
#include "engine/render/overlay_math.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RadialFraction(int fillOrigin, bool clockwise, const Vec2& uv) {
  constexpr float kTurn = 6.28318530718f;
  Vec2 d = uv - Vec2(0.5f);
  // Origins 0..3: bottom, right, top, left; as maths angles.
  const float originAngle[4] = {-kTurn / 4, 0, kTurn / 4, kTurn / 2};
  // The double modulo brings negative origins into range too: -1 becomes 3.
  float start = originAngle[((fillOrigin % 4) + 4) % 4];
  float a = std::atan2(d.y, d.x);
  // Clockwise from the bottom to uv (0, 0.5): -90 - 180 = -270 degrees, wrapped to 90, a fraction
  // of 0.25.
  float sweep = clockwise ? start - a : a - start;
  sweep = std::fmod(sweep, kTurn);
  if (sweep < 0) sweep += kTurn;
  return sweep / kTurn;
}

bool FillCovers(const OverlayQuad& q, const Vec2& uv) {
  float amount = q.fillAmount;
  if (q.fill == FillMethod::None || amount >= 1) return true;
  if (amount <= 0) return false;
  switch (q.fill) {
    case FillMethod::Horizontal:
      return q.fillOrigin == 1 ? uv.x >= 1 - amount : uv.x <= amount;
    case FillMethod::Vertical:
      return q.fillOrigin == 1 ? uv.y >= 1 - amount : uv.y <= amount;
    case FillMethod::Radial360:
      return RadialFraction(q.fillOrigin, q.fillClockwise, uv) <= amount;
    case FillMethod::None:
      break;
  }
  return true;
}

float RoundedRectDistance(const Vec2& p, const Vec2& half, float radius) {
  float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  Vec2 q = glm::abs(p) - half + Vec2(r);
  // The first term measures outside the corner's centre, the second inside. Half (10, 5), radius 2
  // and p (10, 0) give q (2, -3) and 2 + 0 - 2 = 0, on the edge.
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float EllipseDistance(const Vec2& p, const Vec2& half) {
  if (half.x <= 0 || half.y <= 0) return 1;
  // Close to the true distance near the edge, which is all anti-aliasing needs.
  return (glm::length(p / half) - 1) * std::min(half.x, half.y);
}

float ShapeRadius(const OverlayQuad& q) {
  switch (q.shape) {
    case OverlayShape::Rect:
      return 0;
    case OverlayShape::RoundedRect:
      return q.cornerRadius;
    case OverlayShape::Circle:
      return -1;
  }
  return 0;
}

float ShapeCoverage(const OverlayQuad& q, const Vec2& p) {
  Vec2 half = q.rect.size() * 0.5f;
  float r = ShapeRadius(q);
  float d = r < 0 ? EllipseDistance(p, half) : RoundedRectDistance(p, half, r);
  // A pixel centred on the edge gets 0.5; half a pixel either way reaches 1 or 0.
  return Clamp01(0.5f - d);
}

}  // namespace engine
