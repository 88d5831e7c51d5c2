#include "game/slingshot/game_input.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/input.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/level_flow.h"
#include "game/core/math_helper.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/haptic_manager.h"
#include "game/services/ixo_ads_manager.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_prediction.h"

namespace game {

namespace {
GameInput* g_instance = nullptr;
}

GameInput* GameInput::Instance() {
  return g_instance;
}

void GameInput::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}

Slingshot* GameInput::PlayerSlingshot() const {
  GameData* data = GameData::Instance();
  LevelData* level = data ? data->LevelData() : nullptr;
  return level ? level->PlayerSlingshot() : nullptr;
}

const engine::Pointer* GameInput::AimPointer() const {
  const engine::Input* input = scene().GetSystem<engine::Input>();
  if (!input) return nullptr;
  if (aimPress_ != 0) return input->gesture(aimPress_);
  const auto& all = input->pointers();
  return all.empty() ? nullptr : &all.front();
}

void GameInput::Update() {
  g_instance = this;
  TakeWaitingPress();
  // The tap area reports only the releases it saw begin, and a second finger's release clears
  // its flag; the aim's own pointer is watched here so its end is never missed.
  if (isControlling && aimPress_ != 0) {
    const engine::Pointer* p = AimPointer();
    if (!p || p->ended()) EndOfGesture();
  }
}

const engine::Pointer* GameInput::PressingPointer() const {
  // The aim belongs to the press that reached the tap area now, not to a finger already
  // resting elsewhere.
  const engine::Input* input = scene().GetSystem<engine::Input>();
  if (!input) return nullptr;
  for (const engine::Pointer& p : input->pointers()) {
    if (p.pressedThisFrame && p.held) return &p;
  }
  return input->pointers().empty() ? nullptr : &input->pointers().front();
}

void GameInput::TouchDown() {
  GameData* data = GameData::Instance();
  Slingshot* sling = PlayerSlingshot();
  if (!data || !data->IsPlaying || !data->IsControlling || isControlling) return;
  const engine::Pointer* press = PressingPointer();
  if (!sling || !sling->HasObjectConnected()) {
    // Too early for the stickman: the press waits for it rather than being dead.
    if (press && press->held && waitingPress_ == 0) waitingPress_ = press->serial;
    return;
  }
  BeginAim(*sling, press);
}

void GameInput::TakeWaitingPress() {
  if (waitingPress_ == 0) return;
  const engine::Input* input = scene().GetSystem<engine::Input>();
  const engine::Pointer* p = input ? input->gesture(waitingPress_) : nullptr;
  if (!p || !p->held || isControlling) {
    waitingPress_ = 0;
    return;
  }
  GameData* data = GameData::Instance();
  Slingshot* sling = PlayerSlingshot();
  if (!data || !data->IsPlaying || !sling || !sling->HasObjectConnected()) return;
  waitingPress_ = 0;
  BeginAim(*sling, p);
}

void GameInput::BeginAim(Slingshot& sling, const engine::Pointer* press) {
  waitingPress_ = 0;
  aimPress_ = 0;
  if (press) {
    aimPress_ = press->serial;
    // Where the finger is now: for an early press, a drag made before the stickman sat is not
    // a pull it could have seen.
    fingerStartPosition = fingerCurrentPosition = {press->position.x, 0, press->position.y};
  }
  settleRoutine_.Stop();  // a dropped aim's pocket is taken over where it is
  sling.StartAiming();
  if (ObjectTrajectoryPrediction* preview = ObjectTrajectoryPrediction::Instance())
    preview->DrawTrajectory();
  seenOvershoots_ = sling.forwardOvershoots;
  if (GameData* data = GameData::Instance()) data->GainSuperHitValue = 0;
  isControlling = true;
  HapticManager::HapticLight();
}

void GameInput::TouchUp() {
  EndOfGesture();
}

void GameInput::EndOfGesture() {
  if (!isControlling) return;
  const engine::Pointer* p = AimPointer();
  if (p && !p->ended()) return;      // another finger's end
  if (!p && aimPress_ == 0) return;  // a tool's aim without a pointer ends only by a release
  if (!p || p->cancelledThisFrame) {
    DropAim();
    return;
  }
  // Let go where the pull began: a change of mind, not a shot.
  const engine::Vec3 at(p->position.x, 0, p->position.y);
  if (glm::length((at - fingerStartPosition) * inputControlValueModifier) < kCancelRadius) {
    DropAim();
    return;
  }
  GameData* data = GameData::Instance();
  Slingshot* sling = PlayerSlingshot();
  // Nothing left to shoot (the seated stickman was lost): the aim ends, so the next one can
  // begin.
  if (!data || !data->IsPlaying || !sling || !sling->HasObjectConnected()) {
    DropAim();
    return;
  }
  if (LevelFlow* flow = LevelFlow::Instance()) flow->CheckIfThereShouldBeSuperHit();
  sling->StartPushObject();
  ProcessTouch();
  isControlling = false;
  moveVector = engine::Vec3(0);
  aimPress_ = 0;
  HapticManager::HapticHeavy();
}

void GameInput::DropAim() {
  if (Slingshot* sling = PlayerSlingshot()) {
    if (sling->isAiming) {
      sling->MoveFingerModifier = engine::Vec3(0);
      sling->isAiming = false;
      sling->isStartingToAim = false;
      settleRoutine_.Stop();
      settleRoutine_ = StartRoutine(SettlePocket(sling));
    }
  }
  if (ObjectTrajectoryPrediction* preview = ObjectTrajectoryPrediction::Instance())
    preview->StopTrajectoryPrediction();
  if (GameData* data = GameData::Instance()) data->GainSuperHitValue = 0;
  isControlling = false;
  moveVector = engine::Vec3(0);
  aimPress_ = 0;
  waitingPress_ = 0;
}

engine::Routine GameInput::SettlePocket(engine::Ref<Slingshot> ref) {
  // Carried back by hand rather than let go on its springs: let go from a pull they fling it
  // past its rest place, stickman and all, as a shot would.
  Slingshot* sling = ref.get();
  engine::GameObject* pocket = sling ? sling->pushPart.get() : nullptr;
  if (!pocket) co_return;
  if (engine::Rigidbody* body = sling->pushPartRigidbody.get()) body->SetKinematic(true);
  const engine::Vec3 from = pocket->transform().localPosition();
  float t = 0;
  while (t < kSettleTime) {
    co_await engine::NextFixedStep{};
    sling = ref.get();
    pocket = sling ? sling->pushPart.get() : nullptr;
    if (!pocket) co_return;
    t += time().deltaTime;
    const engine::Vec3 at =
        engine::Lerp(from, sling->defaultPos, MathHelper::SmoothStep(0, 1, t / kSettleTime));
    if (sling->HasObjectConnected())
      sling->MovePushPartTo(at);  // turns the pocket back to face forward as well
    else
      pocket->transform().SetLocalPosition(at);
  }
  // At rest on its springs as the slingshot leaves it after a shot's return.
  if (engine::Rigidbody* body = sling->pushPartRigidbody.get()) {
    body->SetKinematic(false);
    body->SetVelocity(engine::Vec3(0));
  }
  sling->SetJointsSpringsPower(sling->springsMaxValue);
  sling->SetJointsDamperPower(sling->damperMaxValue);
  sling->SetJointsTolerancePower(sling->toleranceMaxValue);
}

void GameInput::ActivateController() {
  g_instance = this;
  isControlling = false;
  aimPress_ = 0;
  waitingPress_ = 0;
  touchRoutine_.Stop();
  touchRoutine_ = StartRoutine(TouchHandle());
}

void GameInput::DeactivateController() {
  isControlling = false;
  aimPress_ = 0;
  waitingPress_ = 0;
  touchRoutine_.Stop();
}

engine::Routine GameInput::TouchHandle() {
  co_await engine::NextFrame{};
  for (;;) {
    GameData* data = GameData::Instance();
    if (data && data->IsPlaying) TouchStay();
    co_await engine::NextFixedStep{};
  }
}

void GameInput::TouchStay() {
  const engine::Pointer* p = AimPointer();
  Slingshot* sling = PlayerSlingshot();
  if (p && p->held && isControlling && sling && sling->HasObjectConnected()) ProcessTouch();
}

void GameInput::ProcessTouch() {
  Slingshot* sling = PlayerSlingshot();
  if (!sling || !sling->HasObjectConnected()) return;
  if (const engine::Pointer* p = AimPointer())
    fingerCurrentPosition = {p->position.x, 0, p->position.y};
  const engine::Vec3 v = MoveFingerValue();
  moveVector = v;
  // Inside the cancel radius a release shoots nothing, so no arc promises a shot.
  ObjectTrajectoryPrediction* preview = ObjectTrajectoryPrediction::Instance();
  if (glm::length(v) < kCancelRadius && preview)
    preview->UpdateTrajectory(sling->SeatPosition(), engine::vec3::up, 0, 0, 0, false);
  else
    sling->UpdateTrajectroy(glm::length(v));
  sling->TryToMovePushPart(v);
  if (sling->forwardOvershoots != seenOvershoots_) {
    seenOvershoots_ = sling->forwardOvershoots;
    FixStartPosZ();
  }
  if (LevelFlow* flow = LevelFlow::Instance()) flow->AimMoved();
}

namespace {
// Every screen button answers the finger before it acts.
void ButtonFeedback() {
  HapticManager::HapticMedium();
  if (AudioManager* audio = AudioManager::Instance()) audio->Tap();
}
}  // namespace

void GameInput::StartGameButton() {
  ButtonFeedback();
  if (LevelFlow* flow = LevelFlow::Instance()) flow->StartFromStartScreen();
}

void GameInput::NextLevelButtonPressed() {
  ButtonFeedback();
  if (IxoAdsManager* ads = IxoAdsManager::Instance()) ads->ShowInterstitial();
  if (LevelFlow* flow = LevelFlow::Instance()) flow->Reload();
}

void GameInput::RestartButtonPressed() {
  ButtonFeedback();
  if (IxoAdsManager* ads = IxoAdsManager::Instance()) ads->ShowInterstitial();
  if (LevelFlow* flow = LevelFlow::Instance()) flow->Reload();
}

// The take-back and the multiplier are the rewards of their advertisements: with none to show
// the press does nothing more.
void GameInput::StealButtonPressed() {
  ButtonFeedback();
  ShowRewardedIfAvailable(RewardedPlace::Revive);
}

void GameInput::MoneyMultButtonPressed() {
  ButtonFeedback();
  ShowRewardedIfAvailable(RewardedPlace::MoneyMult);
}

void GameInput::ShowRewardedIfAvailable(RewardedPlace place) {
  IxoAdsManager* ads = IxoAdsManager::Instance();
  if (ads && ads->isRewardedAvailable(place)) ads->ShowRewarded(place);
}

}  // namespace game
