#pragma once
// The 2D layer drawn over the 3D view: what the canvas UI (and debug overlays) hand to the
// renderer each drawn frame. Plain data; the GL backend draws it, a headless run can inspect it.
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Screen rectangle in pixels, origin at the bottom-left corner, y up.
struct ScreenRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(const Vec2& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

enum class OverlayShape { Rect, RoundedRect, Circle };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

struct OverlayQuad {
  ScreenRect rect;
  Vec4 color{1, 1, 1, 1};  // straight (not premultiplied) alpha
  OverlayShape shape = OverlayShape::Rect;
  float cornerRadius = 0;  // [Units: px] RoundedRect only
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;  // [Limit: 0..1]
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  // top. Radial360: 0 starts at the bottom, 1 right, 2 top, 3 left; clockwise unless
  // fillClockwise is false.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float rotationDegrees = 0;  // about the rect's centre, counter-clockwise
};

struct OverlayText {
  ScreenRect rect;      // the box the text is aligned in
  std::string text;     // UTF-8; '\n' breaks lines
  float fontSize = 32;  // [Units: px] line height
  Vec4 color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  float outlineWidth = 0;  // [Units: px] 0: none
  Vec4 outlineColor{0, 0, 0, 1};
};

// Items in back-to-front order.
struct OverlayDrawList {
  Vec2 screenSize{0, 0};  // [Units: px]
  std::vector<std::variant<OverlayQuad, OverlayText>> items;

  void Add(const OverlayQuad& q) { items.emplace_back(q); }
  void Add(const OverlayText& t) { items.emplace_back(t); }
};

// Implemented by components that draw into the overlay (the canvas). The renderer asks every
// active one, ordered by `overlayOrder()` (lower first, so higher draws on top).
class OverlayProducer {
 public:
  virtual ~OverlayProducer() = default;
  virtual int overlayOrder() const { return 0; }
  virtual void AppendOverlay(OverlayDrawList& list) const = 0;
};

}  // namespace engine
