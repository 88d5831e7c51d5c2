#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/overlay.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Something a canvas draws in its object's RectTransform box, and may hit-test. Objects need a
// RectTransform to be laid out; a Graphic on an object without one fills its parent's box.
class Graphic : public Component {
 public:
  Vec4 color{1, 1, 1, 1};  // straight alpha
  // Whether pointers hit this graphic. A hit graphic takes the press even when it is fully
  // transparent (a touch area) and hides everything beneath it from that press.
  bool raycastTarget = true;

  // A multiplier on `color` kept by the Button that uses this graphic (pressed, disabled).
  const Vec4& tint() const { return tint_; }
  void SetTint(const Vec4& tint) { tint_ = tint; }
  Vec4 drawnColor() const { return color * tint_; }

  // Appends this graphic's items for the box `layout`. Called in draw order.
  virtual void AppendOverlay(const UiLayout& layout, OverlayDrawList& list) const = 0;

 private:
  Vec4 tint_{1, 1, 1, 1};
};

// A filled shape: rectangle, rounded rectangle or circle (an ellipse in a non-square box), with
// an optional partial fill (progress bars, radial timers).
class Image : public Graphic {
 public:
  OverlayShape shape = OverlayShape::Rect;
  float cornerRadius = 0;  // [Units: reference units] RoundedRect only
  FillMethod fillMethod = FillMethod::None;
  // [Limit: 0..1] Share of the shape drawn; values outside are clamped when drawn.
  float fillAmount = 1;
  // See OverlayQuad::fillOrigin.
  int fillOrigin = 0;
  bool fillClockwise = true;

  void AppendOverlay(const UiLayout& layout, OverlayDrawList& list) const override;
};

// A string drawn in its box. Not a raycast target unless asked, so labels over a touch area or a
// button do not swallow presses.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;     // UTF-8; '\n' breaks lines
  float fontSize = 48;  // [Units: reference units] line height
  TextAlign alignment = TextAlign::Center;
  float outlineWidth = 0;  // [Units: reference units] 0: none
  Vec4 outlineColor{0, 0, 0, 1};

  void AppendOverlay(const UiLayout& layout, OverlayDrawList& list) const override;
};

}  // namespace engine
