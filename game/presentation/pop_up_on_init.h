#pragma once
// Keeps its object at zero scale from each activation until StartScaling, then grows it past its
// normal size and settles back. Used by the shot preview's dots and landing mark, which pop in one
// after the other. Runs on scaled frame time.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace game {

class PopUpOnInit : public engine::Component {
 public:
  float timerToPop = 0.25f;      // [Units: s] growth to the pop size
  float timerToNormal = 0.4f;    // [Units: s] the whole pop [Limit: > timerToPop]
  float startScaleModifier = 0;  // times the normal scale at the start
  float popScaleModifier = 1;    // times the normal scale at the top of the pop
  engine::Vec3 initialScale{1};  // the normal local scale, taken when first created
  bool isInited = false;
  bool isEnabled = false;
  bool startScaleOnInit = false;  // a pop asked for while hidden, played at the next enable

  // Plays the pop now, or at the next enable when the object is hidden.
  void StartScaling();
  bool IsScaling() const { return routine_.IsRunning(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Init();
  engine::Routine Pop();
  engine::RoutineHandle routine_;
};

}  // namespace game
