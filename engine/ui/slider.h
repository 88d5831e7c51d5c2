#pragma once
#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/platform/input.h"

namespace engine {

class Button;
class Image;
class RectTransform;

// A value between minValue and maxValue picked along its object's box, left to right (along
// the handle's parent box when there is a handle). A press on the box sets the value under the
// pointer and a drag follows it. The object needs a Button
// (which takes the presses) and a RectTransform; the fill and the handle are optional views.
class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;  // [Limit: >= minValue]
  bool wholeNumbers = false;
  // [Limit: >= 0] Values snap to whole multiples of this; 0: any value.
  float step = 0;
  // Filled to the value's share of the range.
  Ref<Image> fillImage;
  // Its anchors are set to the value's share, so it rides along the box.
  Ref<RectTransform> handleRect;
  // After every change of the value by a pointer or SetValue; not when it stays the same.
  Signal<float> onValueChanged;

  float value() const { return value_; }
  // [Limit: 0..1] The value's share of the range; 0 for an empty range.
  float normalizedValue() const;
  // Clamped to the range and snapped; notifies when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // Sets the range and keeps the value inside it (notifying when that moves it).
  void SetRange(float min, float max);

 protected:
  void Awake() override;
  // Again at the start, for a range or views set after the slider was made.
  void Start() override { SetValueWithoutNotify(value_); }

 private:
  float Constrain(float v) const;
  void FollowPointer(const PointerEvent& e);
  void RefreshView();

  float value_ = 0;
};

}  // namespace engine
