#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/platform/input.h"

namespace engine {

class Graphic;

// Reacts to pointers that the UiSystem routes to it. A press lands on the front-most raycast
// target under the pointer; the Button on that graphic's object, or on its nearest ancestor below
// the canvas, takes it. The same pointer's release then goes to this Button wherever it happens
// (onPointerUp), and counts as a click only if it is over this Button again and the Button is
// still interactable. A Button that is inactive, disabled or not interactable when pressed gets
// nothing, and still hides what lies beneath it from that press. A Button that goes inactive
// while held gets no release.
class Button : public Component {
 public:
  Signal<const PointerEvent&> onPointerDown;
  Signal<const PointerEvent&> onPointerUp;  // also when a held pointer is cancelled
  // The holding pointer moved, wherever it is now (sliders follow it).
  Signal<const PointerEvent&> onPointerDrag;
  Signal<> onClick;

  // Multiplied into the target graphic's colour.
  Vec4 normalTint{1, 1, 1, 1};
  Vec4 pressedTint{0.78f, 0.78f, 0.78f, 1};
  Vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  // The graphic that shows the state; the Graphic on this object when not set.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Held by at least one pointer.
  bool isPressed() const { return pressCount_ > 0; }

  // Sent by the UiSystem.
  void PointerDown(const PointerEvent& e);
  void PointerUp(const PointerEvent& e, bool click);
  void PointerDrag(const PointerEvent& e);
  // A pressing pointer was taken away without a release (the Button went inactive).
  void ForgetPress();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshTint();

  bool interactable_ = true;
  int pressCount_ = 0;
};

}  // namespace engine
