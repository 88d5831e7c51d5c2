#pragma once
// The player's finger as the aim of the player's slingshot. The pull is the screen displacement
// itself, no mapping into the world: pixels · 0.01 (finger units), horizontal movement in x,
// vertical in z, so a drag towards the bottom of the screen (negative y) pulls back.
// Presses reach it from the in-game tap area (TouchDown, TouchUp). An aim belongs to the pointer
// that pressed for it: the pull follows that pointer of the scene's engine::Input (without that
// system nothing happens) while other fingers come and go, its release shoots, and its cancel
// (focus lost, the pointer left the window, the touch taken away) drops the aim. Letting go
// within kCancelRadius of the pull's origin drops the aim too; while the finger is that close
// the preview shows no arc. A press that comes while the slingshot is still empty (at the
// level's start, just after a shot) waits: held on, it takes the stickman as soon as it is
// seated, and the pull starts from where the finger is then.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/services/rewarded_place.h"

namespace engine {
struct Pointer;
}

namespace game {

class Slingshot;

class GameInput : public engine::Component {
 public:
  float inputControlValueModifier = 0.01f;  // pixels to finger units
  engine::Vec3 fingerStartPosition{0};      // [Units: px] (x, 0, y) at the press
  engine::Vec3 fingerCurrentPosition{0};    // [Units: px] at the last physics step
  engine::Vec3 moveVector{0};               // the last pull; zero after a shot
  bool isControlling = false;
  // [Units: finger units] A release this close to the pull's origin shoots nothing. Of a full
  // pull of 7, so a tap or a drag brought back to where it began is a change of mind.
  static constexpr float kCancelRadius = 0.4f;
  // [Units: s of game time] A dropped aim's pocket is carried back to rest in this long.
  static constexpr float kSettleTime = 0.3f;

  // The scene's instance, or null.
  static GameInput* Instance();

  // [Units: finger units]
  engine::Vec3 MoveFingerValue() const {
    return (fingerCurrentPosition - fingerStartPosition) * inputControlValueModifier;
  }
  void TouchDown();
  void TouchUp();
  // Ends the aim without a shot: the pocket springs back to rest with the stickman still
  // seated, the preview and its mark go, the camera's lean ends.
  void DropAim();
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
  void ShowRewardedIfAvailable(RewardedPlace place);
  engine::Routine TouchHandle();
  void TouchStay();
  void ProcessTouch();
  // The end of the aim pointer's gesture, from the tap area or seen by Update: shoots, or drops
  // the aim on a cancel or a release inside the cancel radius.
  void EndOfGesture();
  Slingshot* PlayerSlingshot() const;
  // The pointer of the aim in progress, or null once its gesture is gone.
  const engine::Pointer* AimPointer() const;
  // The press that reached the tap area in this frame (or the primary pointer), or null.
  const engine::Pointer* PressingPointer() const;
  void BeginAim(Slingshot& sling, const engine::Pointer* press);
  // An early press still held takes the stickman once it is seated; a lifted one is forgotten.
  void TakeWaitingPress();
  engine::Routine SettlePocket(engine::Ref<Slingshot> sling);
  engine::RoutineHandle touchRoutine_;
  engine::RoutineHandle settleRoutine_;
  int seenOvershoots_ = 0;
  // The press the aim belongs to (engine::Pointer::serial); 0 when it was started without a
  // pointer, and then the primary pointer stands in, as a tool drives it.
  unsigned aimPress_ = 0;
  // The early press waiting for a stickman to sit down (engine::Pointer::serial), or 0.
  unsigned waitingPress_ = 0;
};

}  // namespace game
