#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/overlay.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic;

// The root of a UI: its object's descendants with RectTransforms are laid out on the screen,
// drawn in hierarchy order (a parent before its children, later siblings on top) and hit-tested
// in the reverse order. Inactive objects and disabled graphics are neither drawn nor hit.
// A Canvas below another one starts a UI of its own and is left out of the outer one.
//
// Layout is in reference units scaled to the screen: with a 1080 × 1920 reference and
// matchWidthOrHeight 0, a 540-pixel-wide screen shows everything at half size.
class Canvas : public Component, public OverlayProducer {
 public:
  enum class ScaleMode {
    MatchWidthOrHeight,  // by matchWidthOrHeight
    // The screen's shorter side against the reference's shorter side, so a phone shows its
    // controls at the same size held upright or sideways.
    ShorterSide,
  };

  // [Units: reference units] [Limit: > 0 each] The screen size the layout was made for.
  Vec2 referenceResolution{1080, 1920};
  ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
  // [Limit: 0..1] 0 scales with the screen's width, 1 with its height, between blends the two
  // logarithmically (so 0.5 on a screen twice as wide and half as high keeps scale 1).
  float matchWidthOrHeight = 0;
  // Higher canvases draw on top and get pointers first; equal ones go by creation order.
  int sortingOrder = 0;

  // [Units: px] The UiSystem's size once it has one (taken when the canvas wakes, and again at
  // every change); the app sets it every frame from the window; tests set it directly.
  void SetScreenSize(const Vec2& pixels) { screenSize_ = pixels; }
  const Vec2& screenSize() const { return screenSize_; }
  // [Units: px per reference unit] 1 while the screen has no area.
  float scaleFactor() const;
  // The whole screen, the box top-level UI objects hang on.
  UiLayout rootLayout() const;

  struct Element {
    Graphic* graphic = nullptr;
    UiLayout layout;
  };
  // Every drawable graphic in draw order (back to front) with its box. The list is rebuilt on
  // each call and stays valid until the next call or until the hierarchy changes.
  const std::vector<Element>& Collect() const;
  // The front-most raycast-target graphic under `point` [Units: px], or nullptr.
  Graphic* Raycast(const Vec2& point) const;

  int overlayOrder() const override { return sortingOrder; }
  void AppendOverlay(OverlayDrawList& list) const override;

 protected:
  void Awake() override;

 private:
  void Visit(GameObject& object, const UiLayout& parent, bool isRoot) const;

  Vec2 screenSize_{0, 0};
  mutable std::vector<Element> elements_;
};

}  // namespace engine
