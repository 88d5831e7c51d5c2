#pragma once
#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace engine {

class Graphic;

// An on/off switch: a click of the Button on its object flips it. The checkmark graphic is
// drawn only while it is on.
class Toggle : public Component {
 public:
  Ref<Graphic> checkmark;
  // After every flip by a click or SetIsOn; not when it stays the same.
  Signal<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

 protected:
  void Awake() override;
  // Again at the start, for views linked after the toggle was made.
  void Start() override { RefreshView(); }

 private:
  void RefreshView();

  bool isOn_ = false;
};

}  // namespace engine
