#include "game/slingshot/game_input.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/level_flow.h"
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

bool GameInput::PointerPosition(engine::Vec3& out, bool& held, bool& pressed,
                                bool& released) const {
  const engine::Input* input = scene().GetSystem<engine::Input>();
  if (!input) return false;
  const std::optional<engine::Pointer> p = input->primary();
  if (!p) return false;
  out = {p->position.x, 0, p->position.y};
  held = p->held;
  pressed = p->pressedThisFrame;
  released = p->releasedThisFrame;
  return true;
}

void GameInput::Update() {
  g_instance = this;
}

void GameInput::TouchDown() {
  GameData* data = GameData::Instance();
  Slingshot* sling = PlayerSlingshot();
  if (!data || !data->IsPlaying || !data->IsControlling || isControlling || !sling ||
      !sling->HasObjectConnected())
    return;
  engine::Vec3 at;
  bool held = false, pressed = false, released = false;
  if (PointerPosition(at, held, pressed, released))
    fingerStartPosition = fingerCurrentPosition = at;
  sling->StartAiming();
  if (ObjectTrajectoryPrediction* preview = ObjectTrajectoryPrediction::Instance())
    preview->DrawTrajectory();
  seenOvershoots_ = sling->forwardOvershoots;
  data->GainSuperHitValue = 0;
  isControlling = true;
}

void GameInput::TouchUp() {
  GameData* data = GameData::Instance();
  Slingshot* sling = PlayerSlingshot();
  engine::Vec3 at;
  bool held = false, pressed = false, released = false;
  if (!PointerPosition(at, held, pressed, released) || !released) return;
  if (!data || !data->IsPlaying || !isControlling || !sling || !sling->HasObjectConnected()) return;
  if (LevelFlow* flow = LevelFlow::Instance()) flow->CheckIfThereShouldBeSuperHit();
  sling->StartPushObject();
  ProcessTouch();
  isControlling = false;
  moveVector = engine::Vec3(0);
}

void GameInput::ActivateController() {
  g_instance = this;
  isControlling = false;
  touchRoutine_.Stop();
  touchRoutine_ = StartRoutine(TouchHandle());
}

void GameInput::DeactivateController() {
  isControlling = false;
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
  engine::Vec3 at;
  bool held = false, pressed = false, released = false;
  Slingshot* sling = PlayerSlingshot();
  if (PointerPosition(at, held, pressed, released) && held && isControlling && sling &&
      sling->HasObjectConnected())
    ProcessTouch();
}

void GameInput::ProcessTouch() {
  Slingshot* sling = PlayerSlingshot();
  if (!sling || !sling->HasObjectConnected()) return;
  engine::Vec3 at;
  bool held = false, pressed = false, released = false;
  if (PointerPosition(at, held, pressed, released)) fingerCurrentPosition = at;
  const engine::Vec3 v = MoveFingerValue();
  moveVector = v;
  sling->UpdateTrajectroy(glm::length(v));
  sling->TryToMovePushPart(v);
  if (sling->forwardOvershoots != seenOvershoots_) {
    seenOvershoots_ = sling->forwardOvershoots;
    FixStartPosZ();
  }
  if (LevelFlow* flow = LevelFlow::Instance()) flow->AimMoved();
}

void GameInput::StartGameButton() {
  if (LevelFlow* flow = LevelFlow::Instance()) flow->StartFromStartScreen();
}

void GameInput::NextLevelButtonPressed() {
  if (LevelFlow* flow = LevelFlow::Instance()) flow->Reload();
}

void GameInput::RestartButtonPressed() {
  if (LevelFlow* flow = LevelFlow::Instance()) flow->Reload();
}

void GameInput::StealButtonPressed() {
  // Taken at once for now; the rewarded advertisement goes in front of it once ads exist.
  if (LevelFlow* flow = LevelFlow::Instance()) flow->StealObject();
}

void GameInput::MoneyMultButtonPressed() {
  // The multiplier is paid once its rewarded advertisement has been watched, and that comes
  // with the advertisement places.
}

}  // namespace game
