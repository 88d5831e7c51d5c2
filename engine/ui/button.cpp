/*
 * Counts the pointers holding a button, passes their events on as signals, and tints the target
 * graphic to match. Each change to the count or the interactable flag is followed by RefreshTint.
 */
#include "engine/ui/button.h"

#include "engine/ui/graphic.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  RefreshTint();
}

void Button::PointerDown(const PointerEvent& e) {
  ++pressCount_;
  RefreshTint();
  onPointerDown.Emit(e);
}

void Button::PointerUp(const PointerEvent& e, bool click) {
  // OnDisable zeroes the count, so a later release must not take it negative.
  if (pressCount_ > 0) --pressCount_;
  RefreshTint();
  // Taken before the emit and tested ahead of the member reads below.
  const Ref<Button> self(this);
  onPointerUp.Emit(e);
  // The release handler may have hidden or destroyed the button; then there is no click.
  if (!click || !self || !isActiveAndEnabled() || !interactable_) return;
  onClick.Emit();
}

void Button::PointerDrag(const PointerEvent& e) {
  onPointerDrag.Emit(e);
}

void Button::ForgetPress() {
  if (pressCount_ > 0) --pressCount_;
  RefreshTint();
}

void Button::OnEnable() {
  RefreshTint();
}

void Button::OnDisable() {
  pressCount_ = 0;
  RefreshTint();
}

void Button::RefreshTint() {
  Graphic* g = targetGraphic.get();
  if (!g) g = GetComponent<Graphic>();
  if (!g) return;
  // Disabled wins over pressed, even while a pointer still holds the button.
  if (!interactable_) {
    g->SetTint(disabledTint);
  } else {
    g->SetTint(pressCount_ > 0 ? pressedTint : normalTint);
  }
}

}  // namespace engine
