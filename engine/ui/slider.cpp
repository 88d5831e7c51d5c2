/*
 * Turns presses and drags of the Button into a value, then pushes that value's share of the range
 * to the fill and the handle. Every change passes through Constrain and RefreshView before
 * listeners are told, so a handler sees the final value and an updated view.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::Awake() {
  if (auto* button = GetComponent<Button>()) {
    // The Button may keep this handler longer than the slider lives, so it holds a Ref and does
    // nothing once that is empty.
    auto follow = [self = Ref<Slider>(this)](const PointerEvent& e) {
      if (Slider* s = self.get()) s->FollowPointer(e);
    };
    button->onPointerDown.Connect(follow);
    button->onPointerDrag.Connect(follow);
  }
  value_ = Constrain(value_);
  RefreshView();
}

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  return range > 0 ? std::clamp((value_ - minValue) / range, 0.0f, 1.0f) : 0.0f;
}

float Slider::Constrain(float v) const {
  if (!std::isfinite(v)) v = minValue;
  // Snapped in double, so 20 steps of 0.05 come out as exactly 1.
  if (wholeNumbers) {
    v = std::round(v);
  } else if (step > 0) {
    v = static_cast<float>(std::round(static_cast<double>(v) / step) * static_cast<double>(step));
  }
  // Clamped after snapping, so an end that is no multiple of step still holds: with a range of
  // 0.25 to 1 and step 0.5, 0.2 snaps to 0 and is raised to 0.25.
  return std::clamp(v, minValue, std::max(minValue, maxValue));
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Emit(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrain(v);
  RefreshView();
}

void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = std::max(min, max);
  SetValue(value_);
  RefreshView();
}

void Slider::FollowPointer(const PointerEvent& e) {
  // Along the handle's travel when there is a handle, so the handle lands under the pointer.
  const RectTransform* box = GetComponent<RectTransform>();
  if (const RectTransform* handle = handleRect.get()) {
    const GameObject* area = handle->gameObject().parent();
    if (const RectTransform* travel = area ? area->GetComponent<RectTransform>() : nullptr)
      box = travel;
  }
  if (!box) return;
  const ScreenRect r = box->screenRect();
  const float width = r.size().x;
  const float t = width > 0 ? std::clamp((e.position.x - r.min.x) / width, 0.0f, 1.0f) : 0.0f;
  // In a box from 100 to 300 pixels, a pointer at 150 gives t 0.25; on a 0 to 10 range that is
  // 2.5, which wholeNumbers rounds to 3.
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::RefreshView() {
  const float t = normalizedValue();
  if (Image* fill = fillImage.get()) {
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = t;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin.x = t;
    handle->anchorMax.x = t;
  }
}

}  // namespace engine
