#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"

namespace engine {

// One pointer event in screen pixels: origin at the bottom-left corner, y up (the window layer
// flips SDL's y). A mouse is pointer 0; touches get ids from 1 in the order fingers land.
struct PointerEvent {
  enum class Phase { Down, Move, Up, Cancel };
  Phase phase = Phase::Move;
  int id = 0;
  Vec2 position{0, 0};
};

// A pointer as a frame sees it.
struct Pointer {
  int id = 0;
  Vec2 position{0, 0};       // now [Units: px]
  Vec2 pressPosition{0, 0};  // where it went down
  Vec2 delta{0, 0};          // moved since the last frame
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool held = false;  // down now (false on the frame it was released)
};

// Pointer input of a scene. Sources (the window, a test, the bot) push events at any time;
// they take effect at the start of the next frame's Update phase, in the order pushed.
class Input : public SceneSystem {
 public:
  void Push(const PointerEvent& e) { queued_.push_back(e); }

  // This frame's events, in order (what a canvas hit-tests).
  const std::vector<PointerEvent>& events() const { return frameEvents_; }
  // Pointers that are down, or were released this frame, in the order they went down.
  const std::vector<Pointer>& pointers() const { return pointers_; }
  // The first pointer that went down and is still tracked; what the game treats as the finger.
  std::optional<Pointer> primary() const;
  // Drops every pointer, e.g. when the window loses focus.
  void CancelAll();

  void BeforeUpdate() override;

 private:
  Pointer* Find(int id);
  std::vector<PointerEvent> queued_;
  std::vector<PointerEvent> frameEvents_;
  std::vector<Pointer> pointers_;
};

}  // namespace engine
