#pragma once
// A team's slingshot: a fixed frame with a pocket (the push part) hung on spring joints, and a
// seat on the pocket where a stickman sits to be launched. Pulling moves the pocket back and
// sideways; releasing launches the seated object with a velocity from how far and which way the
// pocket was pulled, and kicks the pocket forward so it springs back on its joints.
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace engine {
class Rigidbody;
class SpringJoint;
}  // namespace engine

namespace game {

class RopeSolver;

class Slingshot : public engine::Component {
 public:
  // --- Set by the slingshot's template ---
  engine::Ref<engine::GameObject> pushPart;  // the pocket, moved through its local position
  engine::Ref<engine::Rigidbody> pushPartRigidbody;
  std::vector<engine::Ref<engine::SpringJoint>> pushPartSpringJoints;
  engine::Ref<RopeSolver> rope;  // added to the scene's RopeUpdater when the slingshot starts
  // The seat, where a stickman sits to be launched; carries the trigger tagged
  // GameData::SlingshotShootPosTag.
  engine::Ref<engine::GameObject> shootableObjectPos;
  // Maps the relative pull (0 none, 1 full) to the relative pocket travel.
  engine::AnimationCurve animCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  // The opponents' slingshot aims by itself; its pull vectors point forward (positive z).
  bool isOpponentSlingshot = false;

  // --- Tunables [Units: s, m of the slingshot's local space, finger units = pixels · 0.01] ---
  engine::Vec3 startLookAtPosOffset{0, 0, 2};
  float returnToDefaultPositionTimer1Part = 1;
  float returnToDefaultPositionTimer2Part = 1;
  float returnToDefaultPositionDelay = 1;
  float springsMinValue = 10, springsMaxValue = 100;
  float damperMinValue = 10, damperMaxValue = 0.5f;
  float toleranceMinValue = 100, toleranceMaxValue = 1;
  float springsPushValue = 50, tolerancePushValue = 50;
  float shotToleranceValue = 100, shotDampValue = 100, shotSpringsValue = 1;
  float pushPowerStaticValue = 10;
  float pushPowerStretchValueModifier = 0.5f;
  engine::Vec3 pushVectorModifierMin{0, 2.7f, 0};
  engine::Vec3 pushVectorModifierMax{0, 3.5f, 0};
  float maxVectorModifieOnMoveVectorZ = -7;  // pull depth of the largest upward addition
  engine::Vec3 readyToShotPosition{0, 0, -2};
  float moveToReadyToShotPositionTimer = 0.5f;
  float zPosModifierToAim = -1;
  float pushPartXMaxPos = 4;  // sideways end of the pocket's travel
  // Back end of the pocket's travel. Pulls go to negative z, so a template sets this behind the
  // rest position; the default is only a placeholder.
  float pushPartZMaxPos = 10;
  float fingerMovedXMax = 7, fingerMovedZMax = 7;
  float distanceForHaptic = 0.5f;

  // --- State ---
  // What sits on the seat and will be launched; empty while nothing is loaded.
  engine::Ref<engine::GameObject> ConnectedObject;
  engine::Vec3 MoveFingerModifier{0};  // last pull given to TryToMovePushPart; zero after a shot
  bool isAiming = false;
  int shootedCount = 0;
  bool isStartingToAim = false;      // the ready routine runs
  engine::Vec3 pushPartStartPos{0};  // where pulls are measured from (local)
  engine::Vec3 defaultPos{0};        // the pocket's rest position (local)
  engine::Vec3 startLookAtPos{0};
  engine::Ref<engine::GameObject> lookAtObj;
  engine::Vec3 hapticPos{0};

  // --- Plain facts ---
  bool HasObjectConnected() const { return static_cast<bool>(ConnectedObject); }
  bool isObjectAttached() const { return HasObjectConnected(); }
  // An active stickman on the slingshot's object or anywhere below it (a stickman's root carries
  // its team tag, GameData::PlayerStickmanTag or GameData::OpponentTag).
  bool HasHumanoidInChild() const;
  // An active revive ball (its root tagged GameData::ReviveBallTag) below the slingshot.
  bool HasReviveBallInChild() const;
  // The seat's world position; the slingshot's own when no seat is set. [Units: m]
  engine::Vec3 SeatPosition() const;
  // The pocket is pulled back further than the aiming margin.
  bool IsSlingshotStretched() const;
  // Upward addition to the push direction: grows with a pull towards the player.
  engine::Vec3 PushVectorModifier() const;

  // --- The shot cycle ---
  void ConnectObject(engine::GameObject* shootableObject);
  void StartAiming();
  void PrepareToShoot();
  // [Units: finger units] Once per physics step (player) or frame (opponents) while pulling.
  void TryToMovePushPart(const engine::Vec3& fingerMovedVector);
  // The pocket's new local position for a pull. A forward overshoot of the player's pull asks
  // for a fresh origin through `forwardOvershoots` (the touch input counts it).
  engine::Vec3 SmoothPosition(const engine::Vec3& fingerMoveVector);
  void MovePushPartTo(const engine::Vec3& newPos);
  // [Units: finger units] The preview of the shot the current pull would make.
  void UpdateTrajectroy(float moveFingerValue);
  void StartPushObject();
  void PushObject();
  // A unit world direction of the launch.
  engine::Vec3 GetPushVector() const;
  // [Units: m/s] At least the ready position's stretch, so a plain tap still launches.
  float GetPushForce() const;
  engine::Vec3 CalculatePushPower() const { return GetPushVector() * GetPushForce(); }
  // The level ends: a stickman being aimed is shot with the current aim.
  void SetObjectFree();
  void ReturnPushPartToDefaultPosDelayed();
  void ReturnPushPartToDefaultPos();
  void UpdatePushPartStartPos();
  void SetJointsSpringsPower(float value);
  void SetJointsDamperPower(float value);
  void SetJointsTolerancePower(float value);

  bool IsMoveRoutineRunning() const { return moveRoutine_.IsRunning(); }
  // Forward overshoots of the player's pull since creation; the touch input resets its finger
  // origin when this grows.
  int forwardOvershoots = 0;

 protected:
  void Start() override;

 private:
  engine::Routine ReadyRoutine();
  engine::Routine ReturnRoutine();
  void StartMovingPushPartToReadyPosition();
  engine::Vec3 PushPartLocal() const;

  engine::RoutineHandle moveRoutine_;
  bool started_ = false;
};

}  // namespace game
