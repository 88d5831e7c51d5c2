#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/overlay.h"

namespace engine {

class Canvas;

// Where a UI element sits, in pixels, and how many pixels one reference unit is there
// (the canvas scale times the local scales of the element and its ancestors).
struct UiLayout {
  ScreenRect rect;
  Vec2 unit{1, 1};  // [Units: px per reference unit]
};

// The box of a UI object, relative to its parent's box. Positions and sizes are in the canvas's
// reference units; the object's Transform contributes only its local scale (x, y), applied about
// the pivot to this box and everything below it. The Transform's position and rotation are not
// used by the UI.
class RectTransform : public Component {
 public:
  // Fractions of the parent box that the box's corners hang on. Equal min and max: a fixed-size
  // box; min 0 and max 1: stretched with the parent. [Limit: 0..1 each, min <= max]
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  // The point of the box (fractions of its size) that anchoredPosition places and scaling keeps.
  Vec2 pivot{0.5f, 0.5f};
  // [Units: reference units] From the anchors' pivot point to the box's pivot.
  Vec2 anchoredPosition{0, 0};
  // [Units: reference units] The box's size minus the distance between its anchors.
  Vec2 sizeDelta{100, 100};

  // Fills the parent box exactly.
  void StretchToParent();
  // A fixed-size box anchored at one point of the parent (both anchors and the pivot there).
  void Place(const Vec2& anchorAndPivot, const Vec2& position, const Vec2& size);

  // The screen box in pixels (origin bottom-left, y up) under the current screen size of the
  // canvas above. Without a canvas above, the box is laid out on a 0 × 0 screen (reported once).
  ScreenRect screenRect() const { return layout().rect; }
  UiLayout layout() const;
  // The box inside a parent whose layout is `parent`; the one rule every caller shares.
  UiLayout LayoutIn(const UiLayout& parent) const;
};

// The layout of whatever children of `object` hang on: its own box if it has a RectTransform,
// the screen if it carries a Canvas, else the layout of its parent.
UiLayout LayoutOfObject(const GameObject& object);

}  // namespace engine
