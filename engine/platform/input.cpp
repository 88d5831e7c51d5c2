#include "engine/platform/input.h"

#include <algorithm>

namespace engine {

Pointer* Input::Find(int id) {
  for (auto& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

void Input::BeforeUpdate() {
  // Pointers released last frame are gone now.
  std::erase_if(pointers_, [](const Pointer& p) { return p.releasedThisFrame || !p.held; });
  for (auto& p : pointers_) {
    p.pressedThisFrame = false;
    p.delta = {0, 0};
  }
  frameEvents_.clear();
  frameEvents_.swap(queued_);

  for (const PointerEvent& e : frameEvents_) {
    Pointer* p = Find(e.id);
    switch (e.phase) {
      case PointerEvent::Phase::Down:
        if (!p) {
          pointers_.push_back({});
          p = &pointers_.back();
        }
        *p = Pointer{e.id, e.position, e.position, {0, 0}, true, false, true};
        break;
      case PointerEvent::Phase::Move:
        if (p && p->held) {
          p->delta += e.position - p->position;
          p->position = e.position;
        }
        break;
      case PointerEvent::Phase::Up:
      case PointerEvent::Phase::Cancel:
        if (p && p->held) {
          p->delta += e.position - p->position;
          p->position = e.position;
          p->held = false;
          p->releasedThisFrame = true;
        }
        break;
    }
  }
}

std::optional<Pointer> Input::primary() const {
  if (pointers_.empty()) return std::nullopt;
  return pointers_.front();
}

void Input::CancelAll() {
  for (auto& p : pointers_) {
    if (p.held) queued_.push_back({PointerEvent::Phase::Cancel, p.id, p.position});
  }
}

}  // namespace engine
