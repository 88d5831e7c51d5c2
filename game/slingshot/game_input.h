#pragma once
// The player's finger as the aim of the player's slingshot. The pull is the screen displacement
// itself, no mapping into the world: pixels · 0.01 (finger units), horizontal movement in x,
// vertical in z, so a drag towards the bottom of the screen (negative y) pulls back.
// Presses reach it from the in-game tap area (TouchDown, TouchUp); the pull follows the primary
// pointer of the scene's engine::Input, and without that system nothing happens.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace game {

class Slingshot;

class GameInput : public engine::Component {
 public:
  float inputControlValueModifier = 0.01f;  // pixels to finger units
  engine::Vec3 fingerStartPosition{0};      // [Units: px] (x, 0, y) at the press
  engine::Vec3 fingerCurrentPosition{0};    // [Units: px] at the last physics step
  engine::Vec3 moveVector{0};               // the last pull; zero after a shot
  bool isControlling = false;

  // The scene's instance, or null.
  static GameInput* Instance();

  // [Units: finger units]
  engine::Vec3 MoveFingerValue() const {
    return (fingerCurrentPosition - fingerStartPosition) * inputControlValueModifier;
  }
  void TouchDown();
  void TouchUp();
  // Play starts or resumes: the pull is followed once per physics step.
  void ActivateController();
  void DeactivateController();
  // A finger past the pull's origin starts a fresh pull from where it is.
  void FixStartPosZ() { fingerStartPosition.z = fingerCurrentPosition.z; }

  // The screens' buttons.
  void StartGameButton();
  void NextLevelButtonPressed();
  void RestartButtonPressed();
  // Continues a lost level with the last item taken back from the opponents' base.
  void StealButtonPressed();
  void MoneyMultButtonPressed();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine TouchHandle();
  void TouchStay();
  void ProcessTouch();
  Slingshot* PlayerSlingshot() const;
  bool PointerPosition(engine::Vec3& out, bool& held, bool& pressed, bool& released) const;
  engine::RoutineHandle touchRoutine_;
  int seenOvershoots_ = 0;
};

}  // namespace game
