/*
 * Takes the pocket of a slingshot through one shot: load, ready, pull, launch and return.
 * ConnectObject fills the seat; PrepareToShoot makes the pocket kinematic and starts moving the
 * pull origin back; each TryToMovePushPart then places the pocket by hand. StartPushObject hands
 * the pocket back to physics, launches the object and schedules the return, during which the
 * springs stiffen again. The ready and return routines share moveRoutine_, so starting one stops
 * the other. Preview and launch both derive direction and force from the pocket's current place.
 */
#include "game/slingshot/slingshot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_data.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/haptic_manager.h"
#include "game/slingshot/game_input.h"
#include "game/slingshot/rope.h"
#include "game/slingshot/shootable_object.h"
#include "game/slingshot/slingshot_ai.h"
#include "game/slingshot/trajectory_prediction.h"

namespace game {

namespace {
// The key under which the delayed return is both scheduled and cancelled; the two sides must use
// the same one.
constexpr const char* kReturnInvoke = "ReturnPushPartToDefaultPos";
constexpr float kReturnSpeed = 2;   // [Units: m/s] the pocket's speed at the end of a return
constexpr float kReadyTurn = 0.3f;  // part of the way the pocket turns per pull while readying

// Zero counts as positive, so the result is never 0 and a pull always has a side to go to.
float Sign(float v) {
  return v >= 0 ? 1.0f : -1.0f;
}

bool IsStickmanBelow(const engine::GameObject& o) {
  for (const engine::GameObject* child : o.children()) {
    // Skips the whole branch: what hangs below an inactive or dying object does not count either.
    if (!child->activeInHierarchy() || child->isDestroying()) continue;
    if (child->CompareTag(GameData::PlayerStickmanTag) ||
        child->CompareTag(GameData::OpponentTag)) {
      return true;
    }
    if (IsStickmanBelow(*child)) return true;
  }
  return false;
}

bool IsReviveBallBelow(const engine::GameObject& o) {
  for (const engine::GameObject* child : o.children()) {
    if (!child->activeInHierarchy() || child->isDestroying()) continue;
    if (child->CompareTag(GameData::ReviveBallTag) || IsReviveBallBelow(*child)) return true;
  }
  return false;
}
}  // namespace

bool Slingshot::HasReviveBallInChild() const {
  return IsReviveBallBelow(gameObject());
}

bool Slingshot::HasHumanoidInChild() const {
  const engine::GameObject& self = gameObject();
  if (self.CompareTag(GameData::PlayerStickmanTag) || self.CompareTag(GameData::OpponentTag)) {
    return true;
  }
  return IsStickmanBelow(self);
}

engine::Vec3 Slingshot::SeatPosition() const {
  if (const engine::GameObject* seat = shootableObjectPos.get())
    return seat->transform().position();
  return transform().position();
}

engine::Vec3 Slingshot::PushPartLocal() const {
  const engine::GameObject* p = pushPart.get();
  return p ? p->transform().localPosition() : defaultPos;
}

void Slingshot::Start() {
  // PrepareToShoot may have run this already. A second pass would take a pulled pocket for the
  // rest position and create another look-at object.
  if (started_) return;
  started_ = true;
  if (RopeUpdater* updater = RopeUpdater::Instance()) updater->Add(rope.get());
  // Read before a pull can move the pocket; the aim, the force and the ready position are all
  // measured from it.
  defaultPos = PushPartLocal();
  startLookAtPos = defaultPos + startLookAtPosOffset;
  // In the slingshot's own space, so the pocket faces forward wherever the arena puts it.
  engine::GameObject* look = scene().CreateObject("LOOKATPOS", &gameObject());
  look->transform().SetLocalPosition(startLookAtPos);
  lookAtObj = look;
  // The springs hold the pocket at its rest place, whatever it does before the first step.
  if (const engine::GameObject* part = pushPart.get()) {
    for (auto& j : pushPartSpringJoints) {
      engine::SpringJoint* joint = j.get();
      // A joint tied to another body keeps its configured anchor. One without a body is pinned to
      // the world point where its own anchor lies now.
      if (!joint || joint->connectedBody) continue;
      joint->autoConfigureConnectedAnchor = false;
      joint->connectedAnchor = part->transform().TransformPoint(joint->anchor);
    }
  }
  UpdatePushPartStartPos();
}

void Slingshot::UpdatePushPartStartPos() {
  pushPartStartPos = PushPartLocal();
}

bool Slingshot::IsSlingshotStretched() const {
  return PushPartLocal().z < defaultPos.z - zPosModifierToAim;
}

engine::Vec3 Slingshot::PushVectorModifier() const {
  // With the default values a pull of z -3.5 gives a factor of 0.5 and so an upward addition of
  // 3.1.
  return engine::Lerp(pushVectorModifierMin, pushVectorModifierMax,
                      MoveFingerModifier.z / maxVectorModifieOnMoveVectorZ);
}

void Slingshot::ConnectObject(engine::GameObject* shootableObject) {
  // Set before the aim starts, since MovePushPartTo ignores pulls while nothing is connected.
  ConnectedObject = shootableObject;
  const ShootableObject* shootable =
      shootableObject ? shootableObject->GetComponent<ShootableObject>() : nullptr;
  if (shootable && shootable->IsHumanoidFriend) HapticManager::HapticLight();
  // The player aims by touch.
  if (SlingshotAI* ai = GetComponent<SlingshotAI>()) ai->StartAim();
}

void Slingshot::StartAiming() {
  isAiming = true;
  PrepareToShoot();
}

void Slingshot::PrepareToShoot() {
  // Loading can come before the engine's own Start, and the ready position needs defaultPos.
  if (!started_) Start();
  moveRoutine_.Stop();
  // A stopped routine never reaches the line that clears this flag, so whoever stops it clears or
  // sets the flag itself.
  isStartingToAim = false;
  // While kinematic the pocket stays where the pull puts it; otherwise the springs would drag it
  // back between pulls.
  if (engine::Rigidbody* body = pushPartRigidbody.get()) body->SetKinematic(true);
  // A return still pending from the last shot would replace the ready routine and stiffen the
  // springs in the middle of the aim.
  CancelInvoke(kReturnInvoke);
  SetJointsTolerancePower(shotToleranceValue);
  SetJointsDamperPower(shotDampValue);
  SetJointsSpringsPower(shotSpringsValue);
  StartMovingPushPartToReadyPosition();
}

void Slingshot::StartMovingPushPartToReadyPosition() {
  moveRoutine_.Stop();
  isStartingToAim = true;
  moveRoutine_ = StartRoutine(ReadyRoutine());
}

// Moves the origin of the pull, not the pocket; the pocket follows with the next
// TryToMovePushPart. With the default timer of 0.5 s and a rest z of 0, the origin is at z -1
// after 0.25 s and at -2 in the end.
engine::Routine Slingshot::ReadyRoutine() {
  float t = 0;
  const engine::Vec3 initial = PushPartLocal();
  engine::Vec3 target = defaultPos + readyToShotPosition;
  // Only depth and height are readied; the sideways place is kept.
  target.x = initial.x;
  for (;;) {
    t += time().fixedDeltaTime;
    pushPartStartPos = engine::Lerp(initial, target, t / moveToReadyToShotPositionTimer);
    co_await engine::NextFixedStep{};
    if (t >= moveToReadyToShotPositionTimer) break;
  }
  isStartingToAim = false;
  // The last step can carry t past the timer, so the target is written exactly.
  pushPartStartPos = target;
}

void Slingshot::TryToMovePushPart(const engine::Vec3& fingerMovedVector) {
  // Kept because PushVectorModifier reads it for both the preview and the launch.
  MoveFingerModifier = fingerMovedVector;
  MovePushPartTo(SmoothPosition(fingerMovedVector));
}

engine::Vec3 Slingshot::SmoothPosition(const engine::Vec3& v) {
  engine::Vec3 out;
  // With the rest and start x at 0 and a linear curve, a sideways pull of -3.5 out of 7 evaluates
  // to 0.5 and puts the pocket at x -2, half of the default 4.
  out.x = engine::Lerp(defaultPos.x + pushPartStartPos.x, pushPartXMaxPos * Sign(v.x),
                       animCurve.Evaluate(std::fabs(v.x) / fingerMovedXMax));
  out.y = pushPartStartPos.y;
  // A pull back eases from the start towards pushPartZMaxPos: start -2, end -6 and a pull of -3.5
  // out of 7 give -4. Positive z, as in the opponents' pulls, goes to the branches below, which
  // never place the pocket beyond pushPartStartPos.z.
  if (v.z <= 0) {
    out.z = engine::Lerp(pushPartStartPos.z, pushPartZMaxPos,
                         animCurve.Evaluate(std::fabs(v.z) / fingerMovedZMax));
    // Guards against a curve that leaves the range 0 to 1. It expects the end to lie behind the
    // start, and waits until the ready routine has stopped moving that start.
    if (!isStartingToAim) {
      if (out.z < pushPartZMaxPos)
        out.z = pushPartZMaxPos;
      else if (out.z > pushPartStartPos.z)
        out.z = pushPartStartPos.z;
    }
  } else if (v.z > pushPartStartPos.z) {
    // A finger past the origin starts a fresh pull from where it is.
    if (!isOpponentSlingshot) ++forwardOvershoots;
    out.z = pushPartStartPos.z;
  } else {
    out.z = v.z;
  }
  return out;
}

void Slingshot::MovePushPartTo(const engine::Vec3& newPos) {
  if (!ConnectedObject) return;
  engine::GameObject* part = pushPart.get();
  if (!part) return;
  const ShootableObject* shootable = ConnectedObject->GetComponent<ShootableObject>();
  if (shootable && shootable->IsHumanoidFriend &&
      glm::distance(hapticPos, newPos) > distanceForHaptic) {
    hapticPos = newPos;  // a tick every distanceForHaptic of pull
    HapticManager::HapticSuperLight();
  }
  engine::Transform& t = part->transform();
  // Placed before the facing is worked out, which is measured from the new position.
  t.SetLocalPosition(newPos);
  if (const engine::GameObject* look = lookAtObj.get()) {
    const engine::Vec3 to = look->transform().position() - t.position();
    // A direction of almost no length cannot be normalized.
    if (glm::length(to) > 1e-5f) {
      const engine::Quat facing = engine::LookRotation(glm::normalize(to));
      // Once ready, the pocket faces the look-at point directly. While readying it turns only when
      // behind its rest place, and by 0.3 of the remaining angle per call: after three calls about
      // 0.34 of the angle is left. This avoids a visible snap.
      if (!isStartingToAim)
        t.SetRotation(facing);
      else if (newPos.z < defaultPos.z)
        t.SetRotation(glm::slerp(t.rotation(), facing, kReadyTurn));
    }
  }
  // The pocket only yaws and rolls.
  engine::Vec3 euler = t.localEulerAngles();
  euler.x = 0;
  t.SetLocalEulerAngles(euler);
}

void Slingshot::UpdateTrajectroy(float moveFingerValue) {
  engine::GameObject* object = ConnectedObject.get();
  ObjectTrajectoryPrediction* preview = ObjectTrajectoryPrediction::Instance();
  if (!object || !preview) return;
  // The drag the launch flies with. A stickman's running Drag total grows with every get-up and
  // is not a drag at all, so the bodies' own drag is read instead.
  float drag = 0;
  if (const ShootableObject* s = object->GetComponent<ShootableObject>()) {
    drag = s->BodyDrag();
  } else if (const engine::Rigidbody* b = object->GetComponent<engine::Rigidbody>()) {
    drag = b->drag();
  }
  // Direction and force come from the same two methods that CalculatePushPower multiplies, so a
  // change to either reaches the preview and the shot alike.
  preview->UpdateTrajectory(SeatPosition(), GetPushVector(), GetPushForce(), drag, moveFingerValue,
                            IsSlingshotStretched());
}

engine::Vec3 Slingshot::GetPushVector() const {
  const engine::GameObject* part = pushPart.get();
  const engine::GameObject* seat = shootableObjectPos.get();
  // The seat is the reference while something is loaded, the pocket itself otherwise.
  const engine::GameObject* ref = (ConnectedObject && seat) ? seat : part;
  const engine::Vec3 refPos = ref ? ref->transform().position() : transform().position();
  // From the pulled pocket back to its rest place, in the world.
  engine::Vec3 d = transform().TransformPoint(defaultPos) - refPos;
  // The opponents' direction is the pull reversed and kept level, measured from the pocket instead
  // of the seat; only the upward addition lifts it.
  if (isOpponentSlingshot) {
    const engine::Vec3 pull = PushPartLocal() - defaultPos;
    d = transform().TransformDirection(engine::Vec3(-pull.x, 0, -pull.z));
    d.y = 0;
  }
  // Added before normalizing, so it tilts the shot without changing its speed. A d of (0, 0, 4)
  // with an addition of 3 upwards has length 5 and gives (0, 0.6, 0.8).
  const engine::Vec3 sum = d + PushVectorModifier();
  const float len = glm::length(sum);
  // When the two cancel out there is no direction to normalize, and the shot goes straight up.
  return len > 1e-6f ? sum / len : engine::vec3::up;
}

float Slingshot::GetPushForce() const {
  // With the defaults the least stretch is 2, which gives 2 * 0.5 * 10 = 10 m/s; a stretch of 4
  // gives 20 m/s.
  const float stretch =
      std::max(glm::distance(defaultPos, PushPartLocal()), glm::length(readyToShotPosition));
  return stretch * pushPowerStretchValueModifier * pushPowerStaticValue;
}

void Slingshot::StartPushObject() {
  // Must come before PushObject, whose impulse would not move a kinematic body.
  if (engine::Rigidbody* body = pushPartRigidbody.get()) body->SetKinematic(false);
  ReturnPushPartToDefaultPosDelayed();
  PushObject();
  SetJointsSpringsPower(springsPushValue);
  SetJointsTolerancePower(tolerancePushValue);
  // Cleared only after the launch, because the launch velocity still depends on this pull.
  MoveFingerModifier = engine::Vec3(0);
}

void Slingshot::PushObject() {
  engine::GameObject* object = ConnectedObject.get();
  // With nothing loaded no shot is counted and isAiming is left as it is.
  if (!object) return;
  // Taken while the object is still connected, so that the seat is the reference, as it was in the
  // preview.
  engine::Vec3 velocity = CalculatePushPower();
  ObjectTrajectoryPrediction* preview = ObjectTrajectoryPrediction::Instance();
  // The player's shots get the preview's upward boost; the opponents' fly as pushed.
  if (!isOpponentSlingshot && preview) {
    const GameInput* input = GameInput::Instance();
    const float pull = input ? glm::length(input->MoveFingerValue()) : 0;
    velocity +=
        engine::vec3::up * preview->DirectionYModifier(pull) * preview->HumanoidYPushMult(pull);
  }
  if (ShootableObject* s = object->GetComponent<ShootableObject>()) s->Launch(velocity);
  if (AudioManager* audio = AudioManager::Instance()) audio->Launch();
  // From here GetPushVector measures from the pocket, which is what the impulse below acts on.
  ConnectedObject = nullptr;
  if (engine::Rigidbody* body = pushPartRigidbody.get())
    body->AddForce(CalculatePushPower(), engine::ForceMode::Impulse);
  if (!isOpponentSlingshot && preview) preview->StopTrajectoryPrediction();
  isAiming = false;
  // SlingshotAI compares these counts to decide whether the opponents must wait.
  ++shootedCount;
}

void Slingshot::SetObjectFree() {
  // A launch clears both conditions, so a repeated call does nothing.
  if (HasObjectConnected() && isAiming) StartPushObject();
}

void Slingshot::ReturnPushPartToDefaultPosDelayed() {
  // Keeps at most one return pending, timed from the latest shot.
  CancelInvoke(kReturnInvoke);
  Invoke(kReturnInvoke, returnToDefaultPositionDelay, [this] { ReturnPushPartToDefaultPos(); });
}

void Slingshot::ReturnPushPartToDefaultPos() {
  moveRoutine_.Stop();
  isStartingToAim = false;
  moveRoutine_ = StartRoutine(ReturnRoutine());
}

// Blends the joints over the return: with the defaults springs go from 10 towards 100, damping
// from 10 to 0.5 and tolerance from 100 to 1. The springs keep their last value once the first
// timer has passed.
engine::Routine Slingshot::ReturnRoutine() {
  float t = 0;
  for (;;) {
    t += time().deltaTime;
    if (t <= returnToDefaultPositionTimer1Part)
      SetJointsSpringsPower(
          engine::Lerp(springsMinValue, springsMaxValue, t / returnToDefaultPositionTimer1Part));
    SetJointsDamperPower(
        engine::Lerp(damperMinValue, damperMaxValue, t / returnToDefaultPositionTimer2Part));
    SetJointsTolerancePower(
        engine::Lerp(toleranceMinValue, toleranceMaxValue, t / returnToDefaultPositionTimer1Part));
    if (engine::Rigidbody* body = pushPartRigidbody.get()) {
      const engine::Vec3 v = body->velocity();
      const float speed = glm::length(v);
      // Slows the pocket without turning it. At 10 m/s and half of the second timer the cap is 6,
      // so the velocity is scaled by 0.6. Each frame starts from the speed already reduced, so the
      // braking adds up.
      const float cap = engine::Lerp(speed, kReturnSpeed, t / returnToDefaultPositionTimer2Part);
      if (speed > cap && speed > 0) body->SetVelocity(v * (cap / speed));
    }
    co_await engine::NextFrame{};
    if (t >= returnToDefaultPositionTimer2Part) break;
  }
}

void Slingshot::SetJointsSpringsPower(float value) {
  for (auto& j : pushPartSpringJoints)
    if (engine::SpringJoint* joint = j.get()) joint->spring = value;
}

void Slingshot::SetJointsDamperPower(float value) {
  for (auto& j : pushPartSpringJoints)
    if (engine::SpringJoint* joint = j.get()) joint->damper = value;
}

void Slingshot::SetJointsTolerancePower(float value) {
  for (auto& j : pushPartSpringJoints)
    if (engine::SpringJoint* joint = j.get()) joint->tolerance = value;
}

}  // namespace game
