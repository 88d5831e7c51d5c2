#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {

namespace {
// Reference units to pixels for lengths that are not tied to one axis (radii, font sizes):
// the smaller axis, so a squashed box never gets a radius bigger than it is.
float UniformUnit(const UiLayout& layout) {
  return std::min(layout.unit.x, layout.unit.y);
}
}  // namespace

void Image::AppendOverlay(const UiLayout& layout, OverlayDrawList& list) const {
  OverlayQuad q;
  q.rect = layout.rect;
  q.color = drawnColor();
  // Nothing to see; the image still takes presses (see raycastTarget).
  if (q.color.a <= 0) return;
  q.shape = shape;
  q.cornerRadius = std::max(0.0f, cornerRadius) * UniformUnit(layout);
  q.fill = fillMethod;
  q.fillAmount = Clamp01(fillAmount);
  q.fillOrigin = fillOrigin;
  q.fillClockwise = fillClockwise;
  if (q.fill != FillMethod::None && q.fillAmount <= 0) return;
  list.Add(q);
}

void Text::AppendOverlay(const UiLayout& layout, OverlayDrawList& list) const {
  const Vec4 c = drawnColor();
  if (text.empty() || c.a <= 0) return;
  OverlayText t;
  t.rect = layout.rect;
  t.text = text;
  t.fontSize = std::max(0.0f, fontSize) * UniformUnit(layout);
  t.color = c;
  t.align = alignment;
  t.outlineWidth = std::max(0.0f, outlineWidth) * UniformUnit(layout);
  t.outlineColor = outlineColor * Vec4(1, 1, 1, tint().a);
  list.Add(t);
}

}  // namespace engine
