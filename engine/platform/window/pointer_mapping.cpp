/*
 * Turns single SDL events into pointer events while remembering which pointers are down. Map is
 * the way in: it converts positions to y-up pixels and uses mouseDown_ and fingers_ to drop moves
 * and releases that have no matching press. Once a pointer is cancelled its record is cleared, so
 * the rest of that gesture yields nothing until a new press. Reset clears all the records at once.
 */
#include "engine/platform/window/pointer_mapping.h"

#include <algorithm>

namespace engine {

namespace {

// SDL counts y down from the top, so in a window 960 high y = 100 becomes 860.
Vec2 MousePoint(int x, int y, const Vec2& size) {
  return {static_cast<float>(x), size.y - static_cast<float>(y)};
}

Vec2 TouchPoint(float nx, float ny, const Vec2& size) {
  // Touch coordinates are fractions of the window, y down.
  return {nx * size.x, (1 - ny) * size.y};
}

bool Inside(const Vec2& p, const Vec2& size) {
  return p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y;
}

}  // namespace

// Returns the id a held finger already has. An unknown finger gets a new id only with `create`,
// otherwise -1, which Map takes as a finger to ignore. If fingers 1 and 2 are held and 1 lifts,
// the next finger down is 1 again.
int PointerMapper::IdFor(SDL_FingerID finger, bool create) {
  for (const Finger& f : fingers_) {
    if (f.finger == finger) return f.id;
  }
  if (!create) return -1;
  // The lowest free id from 1: the first finger down is 1, a second one 2.
  int id = 1;
  while (
      std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) {
    ++id;
  }
  fingers_.push_back({finger, id});
  return id;
}

void PointerMapper::Release(SDL_FingerID finger) {
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                [&](const Finger& f) { return f.finger == finger; }),
                 fingers_.end());
}

void PointerMapper::Reset() {
  fingers_.clear();
  mouseDown_ = false;
}

bool PointerMapper::CancelsEverything(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
             e.window.event == SDL_WINDOWEVENT_HIDDEN ||
             e.window.event == SDL_WINDOWEVENT_MINIMIZED;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      return true;
    default:
      return false;
  }
}

std::vector<PointerEvent> PointerMapper::Map(const SDL_Event& e, const Vec2& size) {
  using Phase = PointerEvent::Phase;
  switch (e.type) {
    case SDL_WINDOWEVENT:
      // Leaving matters only while the button is held. The cancel carries the last position seen
      // inside, as the window event has none of its own.
      if (e.window.event != SDL_WINDOWEVENT_LEAVE || !mouseDown_) return {};
      mouseDown_ = false;
      return {{Phase::Cancel, 0, mouseAt_}};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) return {};  // a repeated press or a release never pressed here
      mouseDown_ = down;
      mouseAt_ = MousePoint(e.button.x, e.button.y, size);
      return {{down ? Phase::Down : Phase::Up, 0, mouseAt_}};
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return {};
      const Vec2 at = MousePoint(e.motion.x, e.motion.y, size);
      // While a button is held SDL keeps reporting the mouse outside the window.
      if (!Inside(at, size)) {
        // With the button marked as up, the moves and the release that follow outside the window
        // are ignored.
        mouseDown_ = false;
        return {{Phase::Cancel, 0, mouseAt_}};
      }
      mouseAt_ = at;
      return {{Phase::Move, 0, at}};
    }
    case SDL_FINGERDOWN: {
      int id = IdFor(e.tfinger.fingerId, true);
      return {{Phase::Down, id, TouchPoint(e.tfinger.x, e.tfinger.y, size)}};
    }
    case SDL_FINGERMOTION: {
      int id = IdFor(e.tfinger.fingerId, false);
      if (id < 0) return {};
      const Vec2 at = TouchPoint(e.tfinger.x, e.tfinger.y, size);
      if (!Inside(at, size)) {
        // The id was read above because Release forgets it and frees it for the next finger.
        Release(e.tfinger.fingerId);
        return {{Phase::Cancel, id, at}};
      }
      return {{Phase::Move, id, at}};
    }
    case SDL_FINGERUP: {
      int id = IdFor(e.tfinger.fingerId, false);
      if (id < 0) return {};
      Release(e.tfinger.fingerId);
      return {{Phase::Up, id, TouchPoint(e.tfinger.x, e.tfinger.y, size)}};
    }
    default:
      return {};
  }
}

}  // namespace engine
