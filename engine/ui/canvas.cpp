/*
 * Flattens the object tree under a canvas into a back-to-front list of graphics with pixel boxes,
 * which drawing walks forwards and hit-testing walks backwards. Each Collect refills the same
 * mutable vector, so its result must not be held across a Raycast or AppendOverlay on that canvas
 * either. The boxes all start from screenSize_ through scaleFactor.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::Awake() {
  const UiSystem* ui = scene().GetSystem<UiSystem>();
  if (ui && ui->screenSize()) screenSize_ = *ui->screenSize();
}

float Canvas::scaleFactor() const {
  assert(referenceResolution.x > 0 && referenceResolution.y > 0 &&
         "Canvas::referenceResolution must be positive: set the size the layout was made for");
  if (screenSize_.x <= 0 || screenSize_.y <= 0) return 1;
  if (scaleMode == ScaleMode::ShorterSide) {
    return std::min(screenSize_.x, screenSize_.y) /
           std::min(referenceResolution.x, referenceResolution.y);
  }
  const float m = Clamp01(matchWidthOrHeight);
  // Blending the exponents gives a geometric mean: a 540 × 1920 screen on the default reference
  // has logs -1 and 0, so 0.5 yields 2^-0.5, about 0.71.
  const float logW = std::log2(screenSize_.x / referenceResolution.x);
  const float logH = std::log2(screenSize_.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * m);
}

UiLayout Canvas::rootLayout() const {
  const float s = scaleFactor();
  return UiLayout{ScreenRect{{0, 0}, screenSize_}, {s, s}};
}

void Canvas::Visit(GameObject& object, const UiLayout& parent, bool isRoot) const {
  if (!object.activeInHierarchy()) return;
  UiLayout here = parent;
  // The starting canvas skips both tests: its own Canvas component would end the walk at once, and
  // a RectTransform on it would replace the full-screen box.
  if (!isRoot) {
    if (object.GetComponent<Canvas>()) return;  // a UI of its own
    if (const auto* rt = object.GetComponent<RectTransform>()) here = rt->LayoutIn(parent);
  }
  for (const auto& c : object.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->enabled()) elements_.push_back({g, here});
  }
  for (GameObject* child : object.children()) Visit(*child, here, false);
}

const std::vector<Canvas::Element>& Canvas::Collect() const {
  elements_.clear();
  if (isActiveAndEnabled()) Visit(gameObject(), rootLayout(), true);
  return elements_;
}

Graphic* Canvas::Raycast(const Vec2& point) const {
  const auto& elements = Collect();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (it->graphic->raycastTarget && it->layout.rect.Contains(point)) return it->graphic;
  }
  return nullptr;
}

void Canvas::AppendOverlay(OverlayDrawList& list) const {
  if (list.screenSize == Vec2{0, 0}) list.screenSize = screenSize_;
  for (const Element& e : Collect()) e.graphic->AppendOverlay(e.layout, list);
}

}  // namespace engine
