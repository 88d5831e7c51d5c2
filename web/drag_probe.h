#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace web {

// Watches the scene's primary pointer the way a game object would, so the page can show and the
// browser test can check that a drag reached the game through engine::Input.
// Logs "drag: N moves, dy=D" (D in px, up positive) when the finger lifts.
class DragProbe : public engine::Component {
 public:
  bool held() const { return held_; }
  engine::Vec2 position() const { return position_; }  // [Units: px], origin bottom-left
  int drags() const { return drags_; }                 // finished drags
  int moves() const { return moves_; }                 // frames the finger moved, this drag or last
  float dy() const { return dy_; }                     // [Units: px] of this drag or the last
  // Most pointers tracked at once so far: 1 for one finger, however its events arrived.
  int maxPointers() const { return maxPointers_; }

 protected:
  void Update() override;

 private:
  bool held_ = false;
  engine::Vec2 position_{0, 0};
  int drags_ = 0;
  int moves_ = 0;
  float dy_ = 0;
  int maxPointers_ = 0;
};

}  // namespace web
