/*
 * Translates SDL events one at a time into Down, Move and Up pushes on the engine's input. Handle
 * looks a finger up by its SDL id, converts the coordinates with the sizes last given to
 * SetDrawableSize, and pushes the result under a small id of its own. Those sizes must therefore
 * be current before the frame's events are handled.
 */
#include "web/sdl_pointer_source.h"

#include <algorithm>
#include <cassert>

namespace web {

using Phase = engine::PointerEvent::Phase;

void SdlPointerSource::SetDrawableSize(int drawableWidth, int drawableHeight, int windowWidth,
                                       int windowHeight) {
  assert(drawableWidth > 0 && drawableHeight > 0 && windowWidth > 0 && windowHeight > 0 &&
         "pass the sizes SDL reports for a created window");
  drawableW_ = drawableWidth;
  drawableH_ = drawableHeight;
  windowW_ = windowWidth;
  windowH_ = windowHeight;
}

// SDL gives touches as 0..1 from the top: y 0.25 on a drawable 800 high becomes 600 from the
// bottom.
engine::Vec2 SdlPointerSource::FromNormalized(float x, float y) const {
  return {x * static_cast<float>(drawableW_), (1.0f - y) * static_cast<float>(drawableH_)};
}

// Mouse positions come in window units: with a 390x844 window and a 780x1688 drawable, (100, 100)
// becomes (200, 1488).
engine::Vec2 SdlPointerSource::FromWindow(int x, int y) const {
  float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
  float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
  return {static_cast<float>(x) * sx, static_cast<float>(drawableH_) - static_cast<float>(y) * sy};
}

int SdlPointerSource::IdFor(SDL_FingerID finger) const {
  for (const Finger& f : fingers_) {
    if (f.sdlId == finger) return f.id;
  }
  return -1;
}

bool SdlPointerSource::Handle(const SDL_Event& e, engine::Input& input) {
  switch (e.type) {
    case SDL_FINGERDOWN: {
      if (IdFor(e.tfinger.fingerId) >= 0) return true;  // a repeated down changes nothing
      // Numbering restarts only when no finger is left, so held ids never collide: with 1 and 2
      // down, lifting 1 makes the next finger 3.
      if (fingers_.empty()) nextId_ = 1;
      fingers_.push_back({e.tfinger.fingerId, nextId_++});
      input.Push({Phase::Down, fingers_.back().id, FromNormalized(e.tfinger.x, e.tfinger.y)});
      return true;
    }
    case SDL_FINGERMOTION: {
      int id = IdFor(e.tfinger.fingerId);
      if (id >= 0) input.Push({Phase::Move, id, FromNormalized(e.tfinger.x, e.tfinger.y)});
      return true;
    }
    case SDL_FINGERUP: {
      int id = IdFor(e.tfinger.fingerId);
      if (id < 0) return true;
      input.Push({Phase::Up, id, FromNormalized(e.tfinger.x, e.tfinger.y)});
      std::erase_if(fingers_, [&](const Finger& f) { return f.id == id; });
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      if (e.button.button != SDL_BUTTON_LEFT) return true;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A repeated down, or an up without its down, pushes nothing, so downs and ups of pointer 0
      // strictly alternate.
      if (down == mouseDown_) return true;
      mouseDown_ = down;
      input.Push({down ? Phase::Down : Phase::Up, 0, FromWindow(e.button.x, e.button.y)});
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      // Hovering with the button up is swallowed without a push.
      if (mouseDown_) input.Push({Phase::Move, 0, FromWindow(e.motion.x, e.motion.y)});
      return true;
    default:
      return false;
  }
}

}  // namespace web
