#pragma once
// Sits on a pop-up and closes it when its showing time is over; a pop-up that may end with an
// interstitial asks for one only while the level is still being played.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class ItemCollectedNotificationHelper : public engine::Component {
 public:
  bool showAds = false;
  // [Units: s] real time, so a slow motion does not hold the pop-up up. 0: closed only by a call.
  float showSeconds = 1.6f;

  void HideNotificationAndShowAds();

 protected:
  void OnEnable() override;

 private:
  engine::Routine CloseLater();
  engine::RoutineHandle close_;
};

}  // namespace game
