#include "engine/platform/input.h"

#include <algorithm>

namespace engine {

Pointer* Input::Held(int id) {
  for (auto& p : pointers_) {
    if (p.id == id && p.held) return &p;
  }
  return nullptr;
}

const Pointer* Input::gesture(unsigned serial) const {
  for (const auto& p : pointers_) {
    if (p.serial == serial) return &p;
  }
  return nullptr;
}

void Input::BeforeUpdate() {
  // Gestures that ended last frame are gone now.
  std::erase_if(pointers_, [](const Pointer& p) { return p.ended() || !p.held; });
  for (auto& p : pointers_) {
    p.pressedThisFrame = false;
    p.delta = {0, 0};
  }
  std::vector<PointerEvent> pushed;
  pushed.swap(queued_);
  frameEvents_.clear();

  for (const PointerEvent& e : pushed) {
    Pointer* p = Held(e.id);
    switch (e.phase) {
      case PointerEvent::Phase::Down:
        // A second Down without an end: the source lost the end, so the old gesture is
        // cancelled rather than turned into the new press.
        if (p) {
          p->held = false;
          p->cancelledThisFrame = true;
          frameEvents_.push_back({PointerEvent::Phase::Cancel, e.id, p->position});
        }
        pointers_.push_back(
            Pointer{e.id, e.position, e.position, {0, 0}, true, false, true, false, ++presses_});
        break;
      case PointerEvent::Phase::Move:
        if (!p) break;
        p->delta += e.position - p->position;
        p->position = e.position;
        break;
      case PointerEvent::Phase::Up:
        if (!p) break;
        p->delta += e.position - p->position;
        p->position = e.position;
        p->held = false;
        p->releasedThisFrame = true;
        break;
      case PointerEvent::Phase::Cancel:
        // Where a cancelled pointer was last seen is all it keeps; a source may not know more.
        if (!p) break;
        p->held = false;
        p->cancelledThisFrame = true;
        break;
    }
    frameEvents_.push_back(e);
  }
}

std::optional<Pointer> Input::primary() const {
  if (pointers_.empty()) return std::nullopt;
  return pointers_.front();
}

void Input::CancelAll() {
  // Every gesture that will be down once the queue has been applied, in the order they went
  // down, with where it was last seen.
  std::vector<PointerEvent> down;
  for (const auto& p : pointers_) {
    if (p.held) down.push_back({PointerEvent::Phase::Cancel, p.id, p.position});
  }
  for (const PointerEvent& e : queued_) {
    auto it = std::find_if(down.begin(), down.end(), [&](const auto& d) { return d.id == e.id; });
    if (e.phase == PointerEvent::Phase::Down) {
      if (it != down.end()) down.erase(it);
      down.push_back({PointerEvent::Phase::Cancel, e.id, e.position});
    } else if (it != down.end()) {
      if (e.phase == PointerEvent::Phase::Move)
        it->position = e.position;
      else
        down.erase(it);
    }
  }
  queued_.insert(queued_.end(), down.begin(), down.end());
}

}  // namespace engine
