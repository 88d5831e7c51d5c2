/*
 * Edits a line's points and works out its width, colour and world positions for drawing.
 */
#include "engine/render/renderers.h"

namespace engine {

void LineRenderer::SetPosition(std::size_t index, const Vec3& p) {
  // Any gap is filled with p as well: index 3 on an empty line gives four copies of p.
  if (index >= points.size()) points.resize(index + 1, p);
  points[index] = p;
}

float LineRenderer::WidthAt(float t) const {
  return endWidth < 0 ? width : Lerp(width, endWidth, t);
}

Vec4 LineRenderer::ColorAt(float t) const {
  bool single = endColor.r < 0 || endColor.g < 0 || endColor.b < 0 || endColor.a < 0;
  // One negative component is enough to drop the whole end colour.
  return single ? color : color + (endColor - color) * Clamp01(t);
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  if (useWorldSpace) return points;
  std::vector<Vec3> out;
  out.reserve(points.size());
  for (const Vec3& p : points) out.push_back(transform().TransformPoint(p));
  return out;
}

}  // namespace engine
