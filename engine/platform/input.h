#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"

namespace engine {

// One pointer event in screen pixels: origin at the bottom-left corner, y up (the window layer
// flips SDL's y). A mouse is pointer 0; touches get ids from 1 in the order fingers land.
// Cancel ends a gesture without a release: the window lost focus or went away, the pointer left
// the window, or the system took the touch.
struct PointerEvent {
  enum class Phase { Down, Move, Up, Cancel };
  Phase phase = Phase::Move;
  int id = 0;
  Vec2 position{0, 0};
};

// A pointer as a frame sees it. A gesture ends in exactly one of releasedThisFrame (let go) or
// cancelledThisFrame (taken away: nothing it started may act on it).
struct Pointer {
  int id = 0;
  Vec2 position{0, 0};       // now [Units: px]
  Vec2 pressPosition{0, 0};  // where it went down
  Vec2 delta{0, 0};          // moved since the last frame
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool held = false;  // down now (false on the frame it was released or cancelled)
  bool cancelledThisFrame = false;
  // Unique to this press among the scene's presses (from 1), so two gestures of one id differ.
  unsigned serial = 0;

  bool ended() const { return releasedThisFrame || cancelledThisFrame; }
};

// Pointer input of a scene. Sources (the window, a test, the bot) push events at any time;
// they take effect at the start of the next frame's Update phase, in the order pushed.
class Input : public SceneSystem {
 public:
  void Push(const PointerEvent& e) { queued_.push_back(e); }

  // This frame's events, in order (what a canvas hit-tests). A Down for an id that is still
  // held shows up here as a Cancel of the old gesture followed by the Down.
  const std::vector<PointerEvent>& events() const { return frameEvents_; }
  // Pointers that are down, or ended this frame, in the order they went down. A gesture that
  // ended keeps its entry for that frame even when a new one of the same id begins in it: the
  // new one comes later in the list.
  const std::vector<Pointer>& pointers() const { return pointers_; }
  // The first pointer in pointers(): the earliest down of those still tracked, so it stays the
  // same finger while others come and go, and on the frame it ends it still reports the end.
  std::optional<Pointer> primary() const;
  // The gesture of the press numbered `serial` while it is tracked, or null.
  const Pointer* gesture(unsigned serial) const;
  // Cancels every gesture, also those whose Down is still queued; e.g. when the window loses
  // focus. Takes effect with the next frame, like any event.
  void CancelAll();

  void BeforeUpdate() override;

 private:
  Pointer* Held(int id);
  std::vector<PointerEvent> queued_;
  std::vector<PointerEvent> frameEvents_;
  std::vector<Pointer> pointers_;
  unsigned presses_ = 0;
};

}  // namespace engine
