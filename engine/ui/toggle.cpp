/*
 * Flips a stored flag on each click of the object's Button and copies it to the checkmark's
 * enabled state, updating the view before listeners hear of the change.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace engine {

void Toggle::Awake() {
  if (auto* button = GetComponent<Button>()) {
    button->onClick.Connect([self = Ref<Toggle>(this)] {
      if (Toggle* t = self.get()) t->SetIsOn(!t->isOn());
    });
  }
  RefreshView();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Emit(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  RefreshView();
}

void Toggle::RefreshView() {
  if (Graphic* mark = checkmark.get()) mark->SetEnabled(isOn_);
}

}  // namespace engine
