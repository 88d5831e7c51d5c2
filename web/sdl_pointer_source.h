#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/platform/input.h"

namespace web {

// Turns SDL's touch and mouse events into engine pointer events, in drawable pixels with the
// origin at the bottom-left. Touches are the pointer a phone has: ids from 1 in the order fingers
// land (counting again from 1 once no finger is down); the mouse is pointer 0. The mouse events
// SDL synthesizes from touches are dropped, so one finger never shows up as two pointers.
class SdlPointerSource {
 public:
  // `drawableWidth`/`drawableHeight` [Units: px] of the surface the finger is on. [Limit: > 0]
  void SetDrawableSize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

  // Pushes what `e` means into `input`; false when `e` is not a pointer event.
  bool Handle(const SDL_Event& e, engine::Input& input);
  int fingersDown() const { return static_cast<int>(fingers_.size()); }

 private:
  struct Finger {
    SDL_FingerID sdlId;
    int id;
  };
  engine::Vec2 FromNormalized(float x, float y) const;
  engine::Vec2 FromWindow(int x, int y) const;
  int IdFor(SDL_FingerID finger) const;

  std::vector<Finger> fingers_;
  int nextId_ = 1;
  bool mouseDown_ = false;
  int drawableW_ = 1, drawableH_ = 1, windowW_ = 1, windowH_ = 1;
};

}  // namespace web
