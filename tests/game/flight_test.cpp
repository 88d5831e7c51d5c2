// A stickman's way through the slingshot: the walk and the seat, the launch, the hits of its
// flight, the landing and getting up, on the small arena.
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/input.h"
#include "engine/ui/ui_system.h"
#include "game/slingshot/game_input.h"
#include "game/slingshot/shootable_object.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_prediction.h"
#include "game/ui/game_screens.h"
#include "game/ui/game_ui.h"
#include "stickmen_fixture.h"

namespace stickmen_test {
namespace {

struct Flight : Arena {
  Slingshot* sling = nullptr;
  void SetUp() override {
    Build();
    {
      engine::Scene::ConstructionScope build(*scene);
      GameObject* point = scene->CreateObject("PlayerSlingshot", &level->gameObject());
      point->transform().SetPosition({0, 0, -12});
      sling = BuildSlingshot(*scene, point);
      level->playerSlingshot = sling;
    }
    // A flyer that comes down on a base's plate slides over it and lies down only on the floor
    // beyond, where no preview of the floor can say; the bases stand off the shots' lines.
    level->playerHomeBasePoint->transform().SetPosition({15, 0, -15});
    level->opponentHomeBasePoint->transform().SetPosition({15, 0, 15});
    Bake();
    hub->IsPlaying = true;
  }
  // A friend from beside the slingshot to its seat.
  Humanoid* Seated() {
    Humanoid* h = Spawn(true, {-3, 0, -14});
    EXPECT_NE(h, nullptr);
    if (!h) return nullptr;
    const int frames = FramesUntil([&] { return sling->HasObjectConnected(); }, 60 * 6);
    EXPECT_GT(frames, 0) << "the stickman never sat down";
    return h;
  }
};

TEST_F(Flight, AStickmanWalksToTheSlingshotAndSits) {
  Humanoid* h = Spawn(true, {-3, 0, -14});
  ASSERT_NE(h, nullptr);
  Frames(2);
  EXPECT_EQ(h->slingshot.get(), sling);
  EXPECT_EQ(h->State, HumanoidState::RunToSlingshot);
  EXPECT_TRUE(h->CanNotBeHitted());
  ASSERT_GT(FramesUntil([&] { return sling->HasObjectConnected(); }, 60 * 6), 0);
  EXPECT_EQ(h->State, HumanoidState::Sitting);
  EXPECT_EQ(sling->ConnectedObject.get(), &h->gameObject());
  EXPECT_EQ(h->gameObject().parent(), sling->shootableObjectPos.get());
  EXPECT_LT(glm::distance(h->transform().position(), sling->SeatPosition()), 1e-3f);
  EXPECT_TRUE(sling->HasHumanoidInChild());
  EXPECT_TRUE(h->CanNotBeHitted());
  // The seat stays where it is, with the stickman on it.
  Frames(60);
  EXPECT_EQ(h->State, HumanoidState::Sitting);
}

// The start button ends the start screen a frame before play begins; a slow frame makes that
// gap long enough for a stickman to reach the seat in it.
TEST_F(Flight, AStickmanThatReachesTheSeatBetweenStartScreenAndPlaySitsWhenPlayBegins) {
  hub->IsPlaying = false;
  hub->IsOnStartScreen = false;
  Humanoid* h = Spawn(true, {-3, 0, -14});
  ASSERT_NE(h, nullptr);
  Frames(60 * 2);  // there, and waiting
  EXPECT_EQ(h->State, HumanoidState::RunToSlingshot);
  EXPECT_FALSE(sling->HasObjectConnected());
  hub->IsPlaying = true;
  EXPECT_GT(FramesUntil([&] { return sling->HasObjectConnected(); }, 60), 0)
      << "the stickman never sat down, and its team's spawner waits for it for good";
  EXPECT_EQ(h->State, HumanoidState::Sitting);
}

TEST_F(Flight, LaunchedItFliesLandsLiesAndGetsUp) {
  Humanoid* h = Seated();
  ASSERT_NE(h, nullptr);
  sling->StartAiming();
  for (int i = 0; i < 40; ++i) {
    sling->TryToMovePushPart({0, 0, -3});
    Frames(1);
  }
  const Vec3 v = sling->CalculatePushPower();
  sling->StartPushObject();
  EXPECT_EQ(h->State, HumanoidState::Fly);
  EXPECT_FALSE(sling->HasObjectConnected());
  EXPECT_EQ(h->gameObject().parent(), level->PlayersParent.get());
  EXPECT_NEAR(glm::distance(h->mainRigidbody->velocity(), v), 0, 1e-3f);
  const Vec3 from = h->RootSkeletonPosition();
  ASSERT_GT(FramesUntil([&] { return h->State == HumanoidState::Lying; }, 60 * 5), 0);
  EXPECT_FALSE(h->canHitOnFly);
  // The hips ride a metre above the seat point the preview follows, so they come down a little
  // further on.
  const Vec3 landed = h->RootSkeletonPosition();
  EXPECT_GT(landed.z - from.z, 3) << "the shot went nowhere";
  ASSERT_GT(FramesUntil([&] { return h->IsReadyToFight(); }, 60 * 8), 0) << "never got up";
  EXPECT_NE(h->State, HumanoidState::Sitting);
}

TEST_F(Flight, TheFirstStickmanHitTakesADoubleHitAndASecondTheLyingHit) {
  Humanoid* flyer = Seated();
  ASSERT_NE(flyer, nullptr);
  Humanoid* first = Spawn(false, {0, 0, 0});
  Humanoid* second = Spawn(false, {5, 0, 0});
  ASSERT_TRUE(first && second);
  Frames(2);
  const float hp1 = first->currentHp, hp2 = second->currentHp;
  const float power = flyer->HitPower();
  const Vec3 vFly = Vec3(0, 0, 8);
  flyer->PushObjectStart(vFly);
  flyer->mainRigidbody->SetVelocity(vFly);
  first->HitOnFlyByRagdoll(0, nullptr, Vec3(0));  // no shooter: nothing happens
  EXPECT_FLOAT_EQ(first->currentHp, hp1);

  // The flyer meets the first: a double hit, pushed at 1.5 times the flyer's speed.
  ASSERT_TRUE(flyer->canHitOnFly);
  first->HitOnFlyByRagdoll(2 * power, flyer, vFly * flyer->flyVelocityMultiplier);
  flyer->canHitOnFly = false;
  EXPECT_FLOAT_EQ(first->currentHp, hp1 - 2 * power);
  EXPECT_EQ(first->State, HumanoidState::Fall);
  // Once per fall: a second touch of the same flyer does nothing.
  first->HitOnFlyByRagdoll(2 * power, flyer, vFly);
  EXPECT_FLOAT_EQ(first->currentHp, hp1 - 2 * power);
  // A second stickman the spent flight touches takes the lying hit.
  second->HitOnFlyByRagdoll(flyer->layHitPower, flyer, vFly);
  EXPECT_FLOAT_EQ(second->currentHp, hp2 - flyer->layHitPower);
  EXPECT_EQ(second->State, HumanoidState::Fall);
  // The knocked-over stickmen land and get up.
  ASSERT_GT(
      FramesUntil([&] { return first->IsReadyToFight() && second->IsReadyToFight(); }, 60 * 10), 0);
}

TEST_F(Flight, AFlatShotKnocksOverTheOpponentInItsWay) {
  Humanoid* flyer = Seated();
  ASSERT_NE(flyer, nullptr);
  Humanoid* target = Spawn(false, {0, 0, -8});
  ASSERT_NE(target, nullptr);
  hub->IsPlaying = false;  // the target stands still
  Frames(2);
  const float hp = target->currentHp;
  const float power = flyer->HitPower();
  flyer->PushObjectStart(Vec3(0, 1.5f, 9));
  ASSERT_GT(FramesUntil([&] { return !flyer->canHitOnFly; }, 60 * 3), 0);
  EXPECT_FLOAT_EQ(target->currentHp, hp - 2 * power);
  EXPECT_EQ(target->State, HumanoidState::Fall);
}

// The player's finger on the pointer, and the preview, as the game scene has them.
struct AimedFlight : Flight {
  engine::Input* input = nullptr;
  GameInput* finger = nullptr;
  ObjectTrajectoryPrediction* preview = nullptr;
  void SetUp() override {
    Flight::SetUp();
    input = scene->AddSystem<engine::Input>();
    // The finger lands on the in-game tap area of the screens.
    scene->AddSystem<engine::UiSystem>(*scene)->SetScreenSize({1080, 1920});
    GameUI* ui = nullptr;
    {
      engine::Scene::ConstructionScope build(*scene);
      finger = scene->CreateObject("GameInput")->AddComponent<GameInput>();
      ui = BuildGameScreens(*scene, finger).ui;
      preview = scene->CreateObject("Preview")->AddComponent<ObjectTrajectoryPrediction>();
    }
    ui->SetTapAreaActive(true);
    finger->ActivateController();
  }
  // Presses at `from`, drags to `to` [Units: px] and holds until the pull settles.
  void Aim(engine::Vec2 from, engine::Vec2 to) {
    input->Push({engine::PointerEvent::Phase::Down, 0, from});
    Frames(2);
    input->Push({engine::PointerEvent::Phase::Move, 0, to});
    Frames(40);
  }
  void Release(engine::Vec2 at) {
    input->Push({engine::PointerEvent::Phase::Up, 0, at});
    Frames(1);
  }
};

TEST_F(AimedFlight, ADragDownOfTheFingerPullsBackAndTheReleaseLaunches) {
  Humanoid* h = Seated();
  ASSERT_NE(h, nullptr);
  const Vec3 seatAtRest = sling->SeatPosition();
  // 700 pixels towards the bottom of the screen: the full pull.
  Aim({500, 800}, {500, 100});
  ASSERT_TRUE(finger->isControlling);
  EXPECT_TRUE(sling->isAiming);
  EXPECT_NEAR(glm::distance(finger->MoveFingerValue(), Vec3(0, 0, -7)), 0, 1e-4f);
  EXPECT_NEAR(sling->pushPart->transform().localPosition().z, sling->pushPartZMaxPos, 1e-3f);
  EXPECT_LT(sling->SeatPosition().z, seatAtRest.z - 3);  // the seated stickman came back too
  const Vec3 from = h->RootSkeletonPosition();
  ASSERT_TRUE(preview->isDrawing);
  ASSERT_FALSE(preview->points.empty());
  const Vec3 predicted = preview->lastPointPosNotLerped;
  Release({500, 100});
  EXPECT_FALSE(finger->isControlling);
  EXPECT_EQ(finger->moveVector, Vec3(0));
  EXPECT_EQ(h->State, HumanoidState::Fly);
  EXPECT_EQ(sling->shootedCount, 1);
  ASSERT_GT(FramesUntil([&] { return h->State == HumanoidState::Lying; }, 60 * 6), 0);
  EXPECT_FALSE(preview->isDrawing);
  // A full pull throws far into the arena, where the preview said: within a stickman's width.
  const Vec3 landed = h->RootSkeletonPosition();
  EXPECT_GT(landed.z - from.z, 15);
  EXPECT_LT(glm::length(Vec3(landed.x - predicted.x, 0, landed.z - predicted.z)), 0.5f)
      << "landed at " << landed.z << ", preview " << predicted.z;
}

TEST_F(AimedFlight, ThePreviewsLandingPointIsWhereTheStickmanComesDown) {
  struct Pull {
    const char* name;
    engine::Vec2 to;  // [Units: px] from a press at (500, 800)
  };
  const Pull pulls[] = {
      {"short", {500, 680}},
      {"medium", {500, 450}},
      {"full", {500, 100}},
      {"sideways", {800, 350}},
  };
  float previousReach = -1;
  for (const Pull& pull : pulls) {
    SCOPED_TRACE(pull.name);
    Humanoid* h = Seated();
    ASSERT_NE(h, nullptr);
    // Every get-up adds to the running drag total; the preview must not read it as a drag.
    h->shootableComponent->Drag *= 20;
    Aim({500, 800}, pull.to);
    ASSERT_TRUE(preview->isDrawing);
    const Vec3 predicted = preview->lastPointPosNotLerped;
    const Vec3 seat = sling->SeatPosition();
    Release(pull.to);
    ASSERT_EQ(h->State, HumanoidState::Fly);
    ASSERT_GT(FramesUntil([&] { return h->State == HumanoidState::Lying; }, 60 * 6), 0);
    const Vec3 landed = h->RootSkeletonPosition();
    EXPECT_LT(glm::length(Vec3(landed.x - predicted.x, 0, landed.z - predicted.z)), 0.5f)
        << "landed at (" << landed.x << ", " << landed.z << "), preview (" << predicted.x << ", "
        << predicted.z << ")";
    if (pull.to.x == 500) {
      // Straight pulls: the longer, the further.
      EXPECT_GT(predicted.z - seat.z, previousReach);
      previousReach = predicted.z - seat.z;
    } else {
      EXPECT_LT(predicted.x - seat.x, -2) << "a pull to the right aims to the left";
    }
    scene->Destroy(&h->gameObject());
    Frames(30);
  }
}

TEST_F(Flight, ThePreviewEndsWithinItsBoundOnAnyInput) {
  ObjectTrajectoryPrediction* preview = nullptr;
  {
    engine::Scene::ConstructionScope build(*scene);
    preview = scene->CreateObject("Preview")->AddComponent<ObjectTrajectoryPrediction>();
  }
  const Vec3 up(0, 1, 0);
  // A drag that stops the body in one step: the arc never comes down by itself.
  auto a = preview->GetPositions({0, 2, 0}, up, 10, 1000, 0);
  EXPECT_LE(a.size(), static_cast<std::size_t>(preview->maxSteps));
  // A start below the floor's top: no arc, and the mark stays where it is.
  auto b = preview->GetPositions({0, -3, 0}, up, 10, 0, 0);
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(preview->lastPointPosNotLerped, Vec3(0, -3, 0));
  // An ordinary shot lands on the floor's top, the mark just above it.
  auto c = preview->GetPositions({0, 1, 0}, glm::normalize(Vec3(0, 1, 1)), 10, 0, 0);
  EXPECT_GT(c.size(), 5u);
  EXPECT_GT(preview->lastPointPosNotLerped.y, 0.1f - 1e-4f);
  EXPECT_LT(preview->lastPointPosNotLerped.y, 0.3f);
  EXPECT_GT(preview->lastPointPosNotLerped.z, 8);
  // A longer pull lowers the direction's boost and raises the stickman's.
  EXPECT_GT(preview->DirectionYModifier(0), preview->DirectionYModifier(1));
  EXPECT_LT(preview->HumanoidYPushMult(0), preview->HumanoidYPushMult(1));
}

}  // namespace
}  // namespace stickmen_test
