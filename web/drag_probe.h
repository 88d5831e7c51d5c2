#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace web {

// What the page shows and the browser test checks of the primary pointer. The page owns it, so
// the count runs on across the switch from the loading scene to the game scene.
struct DragFigures {
  bool held = false;
  engine::Vec2 position{0, 0};  // [Units: px], origin bottom-left
  int drags = 0;                // finished drags
  int cancels = 0;              // drags taken away (a cancelled touch, the page losing focus)
  int moves = 0;                // frames the finger moved, this drag or last
  float dy = 0;                 // [Units: px] of this drag or the last, up positive
  // Most pointers tracked at once so far: 1 for one finger, however its events arrived.
  int maxPointers = 0;
};

// Watches the scene's primary pointer the way a game object would, so the page can show and the
// browser test can check that a drag reached the game through engine::Input.
// With `log` it prints "drag: N moves, dy=D" (D in px, up positive) when the finger lifts.
class DragProbe : public engine::Component {
 public:
  DragFigures* figures = nullptr;  // [Limit: set before the first frame]
  bool log = false;                // a test aid: players' consoles stay quiet

 protected:
  void Update() override;
};

}  // namespace web
