#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cassert>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {
// The Button a hit graphic belongs to: on its object or an ancestor, without leaving the canvas.
Button* OwningButton(const Graphic& g, const Canvas& canvas) {
  for (const GameObject* o = &g.gameObject(); o; o = o->parent()) {
    if (Button* b = o->GetComponent<Button>()) return b;
    if (o == &canvas.gameObject()) break;
  }
  return nullptr;
}
}  // namespace

std::vector<Canvas*> UiSystem::CanvasesFrontToBack() const {
  std::vector<Canvas*> canvases = scene_.FindObjectsOfType<Canvas>();
  std::reverse(canvases.begin(), canvases.end());
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder > b->sortingOrder;
  });
  return canvases;
}

UiSystem::Hit UiSystem::Raycast(const Vec2& point) const {
  for (Canvas* canvas : CanvasesFrontToBack()) {
    if (Graphic* g = canvas->Raycast(point)) return Hit{canvas, g, OwningButton(*g, *canvas)};
  }
  return Hit{};
}

Button* UiSystem::pressedBy(int pointerId) const {
  for (const auto& [id, button] : pressed_) {
    if (id == pointerId) return button.get();
  }
  return nullptr;
}

void UiSystem::Press(const PointerEvent& e) {
  // A second Down without an Up in between: the first press ends without a click.
  Release(PointerEvent{PointerEvent::Phase::Cancel, e.id, e.position});
  const Hit hit = Raycast(e.position);
  Button* b = hit.button;
  if (!b || !b->isActiveAndEnabled() || !b->interactable()) return;
  pressed_.emplace_back(e.id, Ref<Button>(b));
  b->PointerDown(e);
}

void UiSystem::Release(const PointerEvent& e) {
  auto it = std::find_if(pressed_.begin(), pressed_.end(),
                         [&](const auto& entry) { return entry.first == e.id; });
  if (it == pressed_.end()) return;
  Button* b = it->second.get();
  pressed_.erase(it);
  if (!b) return;
  if (!b->isActiveAndEnabled()) {
    b->ForgetPress();
    return;
  }
  const bool click = e.phase == PointerEvent::Phase::Up && Raycast(e.position).button == b;
  b->PointerUp(e, click);
}

void UiSystem::Route(const PointerEvent& e) {
  switch (e.phase) {
    case PointerEvent::Phase::Down:
      Press(e);
      break;
    case PointerEvent::Phase::Up:
    case PointerEvent::Phase::Cancel:
      Release(e);
      break;
    case PointerEvent::Phase::Move:
      if (Button* b = pressedBy(e.id); b && b->isActiveAndEnabled()) b->PointerDrag(e);
      break;
  }
}

void UiSystem::CheckOrder() {
  if (orderChecked_) return;
  const auto& systems = scene_.systems();
  std::size_t inputAt = systems.size(), selfAt = systems.size();
  for (std::size_t i = 0; i < systems.size(); ++i) {
    if (dynamic_cast<Input*>(systems[i].get())) inputAt = std::min(inputAt, i);
    if (systems[i].get() == this) selfAt = i;
  }
  if (inputAt == systems.size()) return;  // no input yet: nothing to route
  orderChecked_ = true;
  assert(inputAt < selfAt &&
         "UiSystem: add the Input system before the UiSystem, so the UI sees this frame's events");
  (void)selfAt;
}

void UiSystem::SetScreenSize(const Vec2& pixels) {
  if (screenSize_ == pixels) return;
  screenSize_ = pixels;
  SizeCanvases();
}

void UiSystem::SizeCanvases() {
  if (!screenSize_) return;
  for (Canvas* c : scene_.FindObjectsOfType<Canvas>(true)) c->SetScreenSize(*screenSize_);
}

void UiSystem::BeforeUpdate() {
  CheckOrder();
  const Input* input = scene_.GetSystem<Input>();
  // Finding the canvases walks the whole scene: done only on frames with a press to place.
  if (!input || input->events().empty()) return;
  SizeCanvases();
  // Events pushed by handlers are queued for the next frame and leave this list alone.
  for (const PointerEvent& e : input->events()) Route(e);
}

}  // namespace engine
