#pragma once
// The game scene's one camera controller, on the object that carries the engine camera. Apart
// from the far pose, which is set at once, every move is an interpolation applied once per
// physics step. Modes: the far pose at load time, the glide into the start-screen pose, the
// in-game view (frames the player's team and the food, leans into the aim while the player
// pulls), the super hit (flies to the landing point and drives slow motion), and the finish
// view (moves to the winning base, or to the food on a boss level, and looks at it).
// Positions are world metres; rotations are given as Euler degrees.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class GameData;
class GameInput;
class LevelData;

class GameCamera : public engine::Component {
 public:
  // --- Poses (scene data) ---
  engine::Vec3 startPosition{0}, startRotation{0};  // far pose at load time
  engine::Vec3 startScreenPosition{0}, startScreenRotation{0};
  engine::Vec3 startScreenPositionBoss{0}, startScreenRotationBoss{0};
  float startScreenPosLerpSpeed = 0.05f;  // [Limit: 0..1] of the remaining way per physics step

  // --- In-game view ---
  float camPosXMin = -6, camPosXMax = 6;        // [Units: m] sideways offsets towards each side
  float inputVectorMaxZ = -10;                  // [Units: finger units] pull depth of the top pose
  float inputVectorMagnitudeMax = 10;           // [Units: finger units] [Limit: > 0] a full pull
  float camPosYMin = 12.7f, camPosYMax = 20;    // [Units: m] height without and at full pull
  float camPosZMin = -19.2f, camPosZMax = -25;  // [Units: m] z without and at full pull
  // [Units: finger units] While aiming, the look's rate grows from the resting one to the
  // aiming one as the pull grows to this length, so a press alone does not snap the view to
  // where it lagged behind.
  float aimEasePull = 1.5f;

  // --- Super hit [Units: s of game time] ---
  engine::Vec3 slowmoCamFinalPosStartModifier{0, 2, 7};  // camera point from the landing mark
  // Drifts of the second phase; one is picked per super hit and its x mirrored at random.
  // [Limit: at least one entry]
  std::vector<engine::Vec3> slowmoCamFinalPosFinishMoveModifiers;
  float slowmoMovementTimer = 0.5f;  // fly-in
  float slowMoRotationTimer = 1;     // end of the drift
  float slowMoFullTimer = 1;         // the whole sequence
  float backToNormaltimer = 1;       // the climb back to normal speed
  float lerpTimeStart = 1, lerpTimeMiddle = 0.1f, lerpTimeFinish = 1;  // time scales
  float lerpTimeAfterParty = 0.3f;             // held after the ramp's cut-off
  float lerpTimeAfterPartyReadyMoment = 0.6f;  // [Limit: 0..1] of the drift

  // --- Look target and state ---
  // What the camera turns to: a new food item, the shooter of a super hit, the stickman it hit,
  // the winning base. Empty when destroyed.
  engine::Ref<engine::GameObject> targetLookAtObject;
  float yFinishCamPosModifier = 4;  // [Units: m] above the finish target
  bool isSlowmoCam = false;
  bool isFinishCam = false;
  bool isBackFromSlowmo = false;
  engine::Ref<engine::GameObject> finalPos;         // where the finish view moves to
  float lookAtTranformAfterSlowmoLerpModifier = 0;  // [Limit: 0..1]
  engine::Vec3 lookAtPosition{0};

  engine::Ref<game::GameData> GameData;
  engine::Ref<game::GameInput> GameInput;

  // The scene's instance, or null.
  static GameCamera* Instance();

  void StartScreenPositionHardFar();
  void StartScreenPosition();
  void StartVision();
  // Play resumes after the finish view (a take-back): the in-game pose at once, since gliding
  // back from the far end of the arena turns the view through the sky for a second or more.
  void ContinueVision();
  void StopVision();
  // The super hit's camera and time scale; at its end the level controller releases the
  // locked targets. A new call restarts the sequence from the camera's current pose.
  void Slowmo();
  void StopSlowmo();
  void StartFinalCamMovement();
  void TweakLookAtPos();

  bool isVisionRunning() const { return visionHandle_.IsRunning(); }
  bool isSlowmoRunning() const { return slowmoHandle_.IsRunning(); }

 protected:
  void Awake() override;

 private:
  void ResetModes();
  engine::Routine StartScreenRoutine();
  engine::Routine VisionRoutine();
  engine::Routine SlowmoRoutine();
  void TweakCamYZPos();
  void TweakCamXPos();
  float CamGoalX();
  engine::Vec3 InGameLookPoint();  // step 1 of TweakLookAtPos
  void TweakPosAccordingToFinalPos();
  void LookAtObjectWithCoeff(float coeff);
  engine::Vec3 FriendsAverage(const LevelData& level) const;
  float AimFraction() const;  // |moveVector| as a share of a full pull
  bool IsAiming() const;
  game::GameData* Data();
  game::GameInput* Input();
  LevelData* Level();
  engine::GameObject* LandingMark() const;

  engine::RoutineHandle visionHandle_;
  engine::RoutineHandle slowmoHandle_;
};

}  // namespace game
