/*
 * Resolves anchors, offsets and scale into pixel boxes, one parent-to-child step at a time.
 * LayoutOfObject climbs to the nearest Canvas and applies LayoutIn on the way back down, so a box
 * is computed afresh on each request.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"

namespace engine {

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::Place(const Vec2& anchorAndPivot, const Vec2& position, const Vec2& size) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  anchoredPosition = position;
  sizeDelta = size;
}

UiLayout RectTransform::LayoutIn(const UiLayout& parent) const {
  const Vec2 parentSize = parent.rect.size();
  const Vec2 anchorLo = parent.rect.min + parentSize * anchorMin;
  const Vec2 anchorHi = parent.rect.min + parentSize * anchorMax;
  // With a parent 200 pixels wide starting at 0, unit 0.5, anchors and pivot at 0.5 and
  // sizeDelta.x 100, the width is 50 and the pivot lands at 100, so the box spans 75 to 125.
  const Vec2 size = (anchorHi - anchorLo) + sizeDelta * parent.unit;
  const Vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * pivot + anchoredPosition * parent.unit;

  const Vec3& s3 = transform().localScale();
  const Vec2 scale{s3.x, s3.y};
  const Vec2 scaledSize = size * scale;
  const Vec2 a = pivotAt - scaledSize * pivot;
  const Vec2 b = a + scaledSize;
  // A negative scale mirrors the box; keep min below max so containment still works.
  UiLayout out;
  out.rect.min = {std::min(a.x, b.x), std::min(a.y, b.y)};
  out.rect.max = {std::max(a.x, b.x), std::max(a.y, b.y)};
  // Children of a mirrored box still need positive lengths, so the sign of the scale is dropped
  // here.
  out.unit = parent.unit * Vec2{std::abs(scale.x), std::abs(scale.y)};
  return out;
}

UiLayout LayoutOfObject(const GameObject& object) {
  // Tested before RectTransform, so one on the canvas's own object is ignored, just as in
  // Canvas::Visit.
  if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->rootLayout();
  const GameObject* parent = object.parent();
  const UiLayout above = parent ? LayoutOfObject(*parent) : UiLayout{};
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->LayoutIn(above);
  return above;
}

UiLayout RectTransform::layout() const {
  if (!gameObject().GetComponentInParent<Canvas>(true)) {
    LogOnce(LogLevel::Warning, "ui-no-canvas:" + gameObject().name(),
            "UI object '" + gameObject().name() +
                "' has no Canvas above it; it is laid out on an empty screen");
  }
  return LayoutOfObject(gameObject());
}

}  // namespace engine
