#pragma once
// SDL mouse and touch events as the engine's pointers: pixels with the origin at the
// bottom-left corner, y up; the mouse is pointer 0, touches get ids from 1. A pointer that
// leaves the window is cancelled, not released: what it was doing is dropped, and its later
// moves and release are ignored.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/input.h"

namespace engine {

class PointerMapper {
 public:
  // The pointer events one SDL event stands for (none for anything else). `windowSize` is in
  // the pixels mouse events report [Units: px]. Mouse events that SDL made up from touches
  // are dropped, since the touches themselves arrive too. Only the left button presses.
  std::vector<PointerEvent> Map(const SDL_Event& e, const Vec2& windowSize);
  // Whether `e` takes every pointer away (focus lost, hidden, minimised, sent to the
  // background): the owner then cancels them all in the Input and calls Reset.
  static bool CancelsEverything(const SDL_Event& e);
  // Forgets held fingers and the mouse button (after the app cancelled every pointer).
  void Reset();

 private:
  struct Finger {
    SDL_FingerID finger;
    int id;
  };
  int IdFor(SDL_FingerID finger, bool create);
  void Release(SDL_FingerID finger);

  std::vector<Finger> fingers_;
  bool mouseDown_ = false;
  Vec2 mouseAt_{0, 0};  // where the held mouse was last seen [Units: px]
};

}  // namespace engine
