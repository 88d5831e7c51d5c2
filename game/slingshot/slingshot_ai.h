#pragma once
// The opponents' slingshot aims by itself: each seated opponent gets a random pull, reached
// smoothly over a random time as a finger would, then the shot. No target is chosen; the shots
// scatter. Holds back while the level says the opponents wait for the player's shot.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class Slingshot;

class SlingshotAI : public engine::Component {
 public:
  // Pull ranges [Units: finger units] and the pull's duration [Units: s of scaled time].
  float xMin = -4, xMax = 4;
  float zMin = 2, zMax = 8;
  float aimTimerMin = 1, aimTimerMax = 2;
  float holdSeconds = 2;     // between two tests of a hold
  float lowLevelLinger = 1;  // before the shot, below GameData::SlingshotAiCannotShootTillLevel

  // Called by the slingshot when an opponent has sat down; replaces a running aim.
  void StartAim();
  void StopAim();
  bool IsAiming() const { return aimRoutine_.IsRunning(); }

 private:
  engine::Routine AimRoutine(engine::Vec3 target, float aimTime);
  bool MustHold() const;
  Slingshot* Own() const;
  engine::RoutineHandle aimRoutine_;
};

}  // namespace game
