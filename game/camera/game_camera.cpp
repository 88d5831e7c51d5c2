/*
 * Places and turns the camera for the start screen, play, the super hit and the finish.
 * visionHandle_ holds one endless routine, for the start screen or for play, and the finish view
 * is a flag inside the latter. The super hit runs beside it under slowmoHandle_: while isSlowmoCam
 * is set, VisionRoutine stands still, and once it clears both routines turn the camera until the
 * slow-motion one ends. ResetModes stops only the vision routine.
 */
#include "game/camera/game_camera.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/camera/slowmo_manager.h"
#include "game/core/game_data.h"
#include "game/core/home_base.h"
#include "game/core/level_data.h"
#include "game/core/level_flow.h"
#include "game/core/math_helper.h"
#include "game/props/food.h"
#include "game/slingshot/game_input.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_prediction.h"
#include "game/stickmen/humanoid.h"

namespace game {

using engine::Quat;
using engine::Vec3;

namespace {

// Linear and normalised, along the shorter way round.
Quat NLerp(const Quat& from, Quat to, float t) {
  // A quaternion and its negation are the same rotation, so the flip changes only the path. It
  // also keeps the blend well away from zero length, which could not be normalised.
  if (glm::dot(from, to) < 0) to = -to;
  const float f = engine::Clamp01(t);
  return glm::normalize(Quat(from.w + (to.w - from.w) * f, from.x + (to.x - from.x) * f,
                             from.y + (to.y - from.y) * f, from.z + (to.z - from.z) * f));
}

// The rotation that looks from `from` at `at`; `fallback` when the two points coincide.
Quat LookFrom(const Vec3& from, const Vec3& at, const Quat& fallback) {
  const Vec3 d = at - from;
  // The limit applies to the squared length, so it stands for a distance of 1e-5.
  if (glm::dot(d, d) < 1e-10f) return fallback;
  return engine::LookRotation(d);
}

Vec3 BodyPosition(const Humanoid& h) {
  const engine::GameObject* root = h.RootSkeletonTransform();
  return root ? root->transform().position() : h.transform().position();
}

}  // namespace

GameCamera* GameCamera::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Single<GameCamera>() : nullptr;
}

void GameCamera::Awake() {
  GameData = game::GameData::Instance();
  GameInput = game::GameInput::Instance();
  if (!GameInput) GameInput = scene().FindObjectOfType<game::GameInput>(true);
  StartScreenPositionHardFar();
}

game::GameData* GameCamera::Data() {
  // Looked up again whenever the reference is empty, so an instance that appears after Awake is
  // still picked up.
  if (!GameData) GameData = game::GameData::Instance();
  return GameData.get();
}

game::GameInput* GameCamera::Input() {
  if (!GameInput) GameInput = game::GameInput::Instance();
  return GameInput.get();
}

LevelData* GameCamera::Level() {
  game::GameData* data = Data();
  return data ? data->LevelData() : nullptr;
}

engine::GameObject* GameCamera::LandingMark() const {
  const ObjectTrajectoryPrediction* preview = ObjectTrajectoryPrediction::Instance();
  return preview ? preview->CurrentTrajectoryMark.get() : nullptr;
}

bool GameCamera::IsAiming() const {
  // Reads the stored reference without a lookup; until Awake or Input() has filled it, the camera
  // counts as not aiming.
  const game::GameInput* input = GameInput.get();
  return input && input->isControlling;
}

float GameCamera::AimFraction() const {
  const game::GameInput* input = GameInput.get();
  if (!input || inputVectorMagnitudeMax <= 0) return 0;
  return glm::length(input->moveVector) / inputVectorMagnitudeMax;
}

// --- Modes ---

void GameCamera::ResetModes() {
  isSlowmoCam = false;
  isFinishCam = false;
  isBackFromSlowmo = false;
  finalPos.reset();
  visionHandle_.Stop();
}

void GameCamera::StartScreenPositionHardFar() {
  transform().SetPositionAndRotation(startPosition, engine::QuatFromEuler(startRotation));
}

void GameCamera::StartScreenPosition() {
  ResetModes();
  StartScreenPositionHardFar();
  visionHandle_ = StartRoutine(StartScreenRoutine());
}

void GameCamera::StartVision() {
  // Stops the routine held so far, so the start-screen and in-game routines never move the camera
  // together.
  ResetModes();
  visionHandle_ = StartRoutine(VisionRoutine());
}

void GameCamera::ContinueVision() {
  ResetModes();
  // What the finish view looked at has no place in play.
  targetLookAtObject.reset();
  lookAtTranformAfterSlowmoLerpModifier = 0;
  engine::Transform& t = transform();
  // These are the goals TweakCamYZPos and TweakCamXPos approach when nothing is pulled, so play
  // resumes in its resting view instead of gliding back from the finish.
  const Vec3 at(CamGoalX(), camPosYMin, camPosZMin);
  lookAtPosition = InGameLookPoint();
  t.SetPositionAndRotation(at, LookFrom(at, lookAtPosition, t.rotation()));
  visionHandle_ = StartRoutine(VisionRoutine());
}

void GameCamera::StopVision() {
  ResetModes();
}

engine::Routine GameCamera::StartScreenRoutine() {
  const LevelData* level = Level();
  // The goal is chosen before the loop, so a running routine does not react to a change of level.
  const bool boss = level && level->IsBossLevel;
  const Vec3 goal = boss ? startScreenPositionBoss : startScreenPosition;
  const Quat goalRotation =
      engine::QuatFromEuler(boss ? startScreenRotationBoss : startScreenRotation);
  for (;;) {
    co_await engine::NextFixedStep{};
    engine::Transform& t = transform();
    // Each step covers a fixed share of the remaining gap: at a speed of 0.1, a distance of 10
    // shrinks to 9, then 8.1.
    t.SetPositionAndRotation(engine::Lerp(t.position(), goal, startScreenPosLerpSpeed),
                             NLerp(t.rotation(), goalRotation, startScreenPosLerpSpeed));
  }
}

engine::Routine GameCamera::VisionRoutine() {
  for (;;) {
    // The position moves before the look, so the rotation is aimed from where the camera now
    // stands.
    if (!isSlowmoCam) {
      if (isFinishCam) {
        TweakPosAccordingToFinalPos();
      } else {
        TweakCamYZPos();
        TweakCamXPos();
      }
      TweakLookAtPos();
    }
    co_await engine::NextFixedStep{};
  }
}

// --- In-game view ---

void GameCamera::TweakCamYZPos() {
  const game::GameInput* input = Input();
  const Vec3 move = input ? input->moveVector : Vec3(0);
  const float f = inputVectorMaxZ != 0 ? move.z / inputVectorMaxZ : 0;
  engine::Transform& t = transform();
  const Vec3 at = t.position();
  // The goal repeats the current x, which leaves that axis to TweakCamXPos.
  const Vec3 goal(at.x, engine::Lerp(camPosYMin, camPosYMax, f),
                  engine::Lerp(camPosZMin, camPosZMax, f));
  // While aiming, the camera follows faster the longer the pull, with 0.11 at half the maximum;
  // otherwise it drifts at 0.02.
  const float rate = IsAiming() ? engine::Lerp(0.07f, 0.15f, AimFraction()) : 0.02f;
  t.SetPosition(engine::Lerp(at, goal, rate));
}

// Leans the camera by how far the food has come towards the base on its side. With food at x 3 and
// the player's base at x 6 the share is 0.5, so the goal is half of camPosXMin. Without food the
// share is 0 and the goal is the middle.
float GameCamera::CamGoalX() {
  LevelData* level = Level();
  if (!level) return transform().position().x;
  const Food* food = level->CurrentFood();
  float fx = 0;
  float edge = camPosXMin;
  const engine::Transform* reference = level->PlayerHomeBasePoint();
  if (food) {
    fx = food->transform().position().x;
    if (fx < 0) {
      edge = camPosXMax;
      reference = level->OpponentHomeBasePoint();
    }
  }
  // A base on the middle line gives no side to lean to.
  const float rx = reference ? reference->position().x : 0;
  const float share = std::fabs(rx) > 1e-4f ? fx / rx : 0;
  return engine::Lerp(0.0f, edge, share);
}

void GameCamera::TweakCamXPos() {
  if (!Level()) return;
  const float goalX = CamGoalX();
  engine::Transform& t = transform();
  Vec3 at = t.position();
  at.x = engine::Lerp(at.x, goalX, 0.03f);
  t.SetPosition(at);
}

Vec3 GameCamera::FriendsAverage(const LevelData& level) const {
  if (level.Friends.empty()) return Vec3(0);
  // The fallen and the dead add nothing but still count, so a lost team pulls the look to
  // the food.
  Vec3 sum(0);
  for (const auto& ref : level.Friends) {
    const Humanoid* h = ref.get();
    if (!h || !h->IsAlive()) continue;
    const Vec3 p = BodyPosition(*h);
    if (p.y >= -5) sum += p;
  }
  // Divided by the whole list: one survivor of four, at x 8, gives 2.
  return sum / static_cast<float>(level.Friends.size());
}

Vec3 GameCamera::InGameLookPoint() {
  LevelData* level = Level();
  if (!level) return lookAtPosition;
  Vec3 average = FriendsAverage(*level);
  const Humanoid* boss = level->Boss.get();
  if (level->IsBossLevel && boss && boss->IsAlive())
    average = (average + boss->transform().position()) / 2.0f;
  // With neither food nor a spawner the focus stays equal to the average, so the blend below
  // returns the average itself. Otherwise an average at x 0 and food at x 10 give 7.
  Vec3 focus = average;
  if (const Food* food = level->CurrentFood()) {
    focus = food->transform().position();
  } else if (const engine::GameObject* spawner = level->FoodSpawnerPoint.get()) {
    focus = spawner->transform().position();
  }
  return engine::Lerp(average, focus, 0.7f);
}

void GameCamera::TweakLookAtPos() {
  engine::Transform& t = transform();
  // Rebuilt from scratch on each step in play, so the pulls towards the mark and the target below
  // do not pile up from one step to the next.
  if (!isFinishCam) {
    lookAtPosition = InGameLookPoint();
    const game::GameInput* input = Input();
    const engine::GameObject* mark = LandingMark();
    if (input && input->moveVector != Vec3(0) && mark) {
      lookAtPosition = engine::Lerp(lookAtPosition, mark->transform().position(),
                                    engine::Lerp(0.1f, 0.9f, AimFraction()));
      // The look also shifts against forward with the depth of the pull: a z of 0.4 moves it by 1
      // unit.
      lookAtPosition += -engine::vec3::forward * std::fabs(input->moveVector.z) * 2.5f;
    }
  }
  if (const engine::GameObject* target = targetLookAtObject.get()) {
    const Vec3 p = target->transform().position();
    if (isFinishCam) {
      lookAtPosition = p + engine::vec3::up * yFinishCamPosModifier;
    } else {
      // The last part of SlowmoRoutine lowers this modifier from 1 to 0, which slides the look
      // from the target back to the in-game point.
      lookAtPosition = engine::Lerp(lookAtPosition, p, lookAtTranformAfterSlowmoLerpModifier);
    }
  }
  float rate = 0.02f;
  // Aiming wins over the other two rates. The ease starts from the idle 0.02 and reaches the full
  // aiming rate when the pull equals aimEasePull, so the first touch does not jerk the view.
  if (IsAiming()) {
    const game::GameInput* input = Input();
    const float pull = input ? glm::length(input->moveVector) : 0;
    const float ease = aimEasePull > 0 ? pull / aimEasePull : 1;
    rate = engine::Lerp(0.02f, engine::Lerp(0.07f, 0.25f, AimFraction()),
                        MathHelper::SmoothStep(0, 1, ease));
  } else if (isBackFromSlowmo) {
    rate = 0.3f;
  } else if (isFinishCam) {
    rate = 0.15f;
  }
  const Quat now = t.rotation();
  t.SetRotation(NLerp(now, LookFrom(t.position(), lookAtPosition, now), rate));
}

void GameCamera::LookAtObjectWithCoeff(float coeff) {
  const engine::GameObject* target = targetLookAtObject.get();
  if (!target) return;
  engine::Transform& t = transform();
  const Quat now = t.rotation();
  const Quat goal = LookFrom(t.position(), target->transform().position(), now);
  // The coefficient is the share of the remaining angle turned in this call; 1 faces the target at
  // once.
  t.SetRotation(glm::slerp(now, goal, engine::Clamp01(coeff)));
}

// --- Super hit ---

void GameCamera::Slowmo() {
  isSlowmoCam = false;
  // The earlier run has to end first, or two routines would set the time scale against each other.
  slowmoHandle_.Stop();
  isSlowmoCam = true;
  slowmoHandle_ = StartRoutine(SlowmoRoutine());
}

void GameCamera::StopSlowmo() {
  // The routine's closing steps do not run, so the time scale and the look target stay as its last
  // step left them.
  isSlowmoCam = false;
  slowmoHandle_.Stop();
}

engine::Routine GameCamera::SlowmoRoutine() {
  // 1. The fly-in's data, taken at once: the mark may be hidden right after this.
  float t = 0;
  const engine::GameObject* mark = LandingMark();
  const Vec3 startPoint = transform().position();
  // Without a mark both ends are the same point, so the camera keeps its place until the drift
  // begins.
  const Vec3 targetPoint =
      mark ? mark->transform().position() + slowmoCamFinalPosStartModifier : startPoint;
  Vec3 drift(0);
  if (slowmoCamFinalPosFinishMoveModifiers.empty()) {
    engine::LogOnce(engine::LogLevel::Error, "camera-no-drift:" + gameObject().name(),
                    "camera " + gameObject().name() +
                        " has no super-hit drift entries; the camera holds still instead");
  } else {
    const auto& list = slowmoCamFinalPosFinishMoveModifiers;
    drift = list[random().PickIndex(list.size())];
    drift.x *= MathHelper::RandomSign(random());
  }
  // If no shooter is found the target stays empty, the fly-in loop is skipped and the routine goes
  // straight to restoring normal speed.
  targetLookAtObject.reset();
  if (LevelData* level = Level()) {
    const Slingshot* sling = level->PlayerSlingshot();
    const engine::GameObject* loaded = sling ? sling->ConnectedObject.get() : nullptr;
    const Humanoid* shooter = loaded ? loaded->GetComponent<Humanoid>() : nullptr;
    if (shooter) targetLookAtObject = shooter->RootSkeletonTransform();
  }
  float lookRate = 0.2f;
  co_await engine::NextFrame{};

  // 2. Fly-in while the game slows down, then the drift while it speeds up again.
  co_await engine::NextFixedStep{};
  while (t < slowMoFullTimer && targetLookAtObject) {
    // This is the scaled step, so the slower the game runs, the longer the shot lasts in real
    // time.
    t += time().deltaTime;
    // Between slowMoRotationTimer and slowMoFullTimer the position and the time scale hold, and
    // only the look keeps following the target.
    if (t <= slowMoRotationTimer) {
      if (t < slowmoMovementTimer) {
        const float f = slowmoMovementTimer > 0 ? t / slowmoMovementTimer : 1;
        transform().SetPosition(engine::Lerp(startPoint, targetPoint, f));
        SlowmoManager::ChangeTimeline(engine::Lerp(lerpTimeStart, lerpTimeMiddle, f));
      } else {
        const float span = slowMoRotationTimer - slowmoMovementTimer;
        // With a movement timer of 1 and a rotation timer of 3, t 2 gives f 0.5, half of the
        // drift.
        const float f = span > 0 ? (t - slowmoMovementTimer) / span : 1;
        // The climb towards lerpTimeFinish is cut off here: with a ready moment of 0.6 it covers
        // 60% of the way, then the scale jumps to lerpTimeAfterParty.
        if (f <= lerpTimeAfterPartyReadyMoment) {
          SlowmoManager::ChangeTimeline(engine::Lerp(lerpTimeMiddle, lerpTimeFinish, f));
        } else {
          SlowmoManager::ChangeTimeline(lerpTimeAfterParty);
          // The higher rate lasts for the rest of the loop. Combined with the turn at the end of
          // the step, it leaves 0.3 × 0.3 of the angle, so about 91% is closed per step.
          lookRate = 0.7f;
          LookAtObjectWithCoeff(0.7f);
        }
        transform().SetPosition(engine::Lerp(targetPoint, targetPoint + drift, f));
      }
    }
    LookAtObjectWithCoeff(lookRate);
    co_await engine::NextFixedStep{};
  }

  // 3. Back to normal speed; the in-game view takes the position over. The scale follows t,
  // which grows by the shortened step, so the climb starts slowly and never asks for 0.
  t = 0;
  // No wait separates the two flags, so VisionRoutine resumes with the quick 0.3 turn rate unless
  // the player is aiming.
  isBackFromSlowmo = true;
  isSlowmoCam = false;
  while (t < backToNormaltimer) {
    t += time().deltaTime;
    // With a timer of 0.5, t 0.1 asks for a scale of 0.2. A timer of 0 skips the loop, so it is
    // never divided by.
    SlowmoManager::ChangeTimeline(std::fmin(t / backToNormaltimer, 1.0f));
    LookAtObjectWithCoeff(1);
    co_await engine::NextFixedStep{};
  }

  // 4. The look's pull to the target fades.
  SlowmoManager::ChangeTimeline(1);
  t = 0;
  while (t < 0.75f) {
    t += time().deltaTime;
    // At t 0.3 the pull is 0.6. The last step overshoots 0.75, and the lower bound makes it end at
    // exactly 0.
    lookAtTranformAfterSlowmoLerpModifier = std::fmax(0.0f, 1 - t / 0.75f);
    LookAtObjectWithCoeff(lookAtTranformAfterSlowmoLerpModifier);
    co_await engine::NextFixedStep{};
  }

  // 5. Done.
  targetLookAtObject.reset();
  isBackFromSlowmo = false;
  // Called after the target and the flag are cleared, so the flow finds the camera back in its
  // normal mode.
  if (LevelFlow* flow = LevelFlow::Instance()) flow->UnlockAfterSlowmo();
  SlowmoManager::ChangeTimeline(1);
}

// --- Finish view ---

void GameCamera::StartFinalCamMovement() {
  // Sets only the goals and the flag; the camera moves because VisionRoutine is running, so that
  // routine must not have been stopped.
  LevelData* level = Level();
  if (!level) return;
  if (level->IsBossLevel) {
    const Food* food = scene().FindObjectOfType<Food>();
    if (!food) return;  // without an item the in-game view goes on
    targetLookAtObject = &food->gameObject();
    const Vec3 at = food->transform().position();
    Vec3 away = transform().position() - at;
    const float len = glm::length(away);
    // A camera standing on the item has no direction to normalise, so a fixed one is used.
    away = len > 1e-5f ? away / len : -engine::vec3::forward;
    engine::GameObject* point = scene().CreateObject("finishCamPos");
    // The view stays on the side the camera is already on: with the item at the origin and the
    // camera at z -40, the point is z -17.5, y 1.5.
    point->transform().SetPosition(at + away * 17.5f + engine::vec3::up * 1.5f);
    point->SetParent(&level->gameObject(), true);
    finalPos = point;
  } else {
    const game::GameData* data = Data();
    // Any result other than an opponent win, including missing data, shows the player's base.
    const bool opponentsWon = data && data->WhoWin == WhoWin::Opponent;
    HomeBase* base = opponentsWon ? level->OpponentHomeBase() : level->PlayerHomeBase();
    if (!base) return;
    finalPos = base->finishCamPos;
    targetLookAtObject = &base->gameObject();
  }
  // Set last, so the early returns above leave the in-game view running.
  isFinishCam = true;
}

void GameCamera::TweakPosAccordingToFinalPos() {
  const engine::GameObject* goal = finalPos.get();
  // Without a goal the camera holds its place, while TweakLookAtPos still turns it to the target.
  if (!goal) return;
  engine::Transform& t = transform();
  t.SetPosition(engine::Lerp(t.position(), goal->transform().position(), 0.015f));
}

}  // namespace game
