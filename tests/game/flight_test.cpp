// A stickman's way through the slingshot: the walk and the seat, the launch, the hits of its
// flight, the landing and getting up, on the small arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/input.h"
#include "engine/ui/ui_system.h"
#include "game/content/arena_template.h"
#include "game/core/layers.h"
#include "game/slingshot/game_input.h"
#include "game/slingshot/shootable_object.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/slingshot_ai.h"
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

// Only the floor carries the floor's tag; a flight that ends on top of a pillar or a wall has
// landed all the same once the body lies still there.
TEST_F(Flight, AFlightThatComesToRestOnAPillarTopLandsThere) {
  GameObject* pillar = scene->CreateObject("Pillar", &level->gameObject());
  pillar->SetLayer(Layers::Walls);
  pillar->transform().SetPosition({0, 1, 4});
  pillar->AddComponent<engine::BoxCollider>()->size = {4, 2, 4};
  Humanoid* h = Spawn(true, {0, 0, -6});
  ASSERT_NE(h, nullptr);
  Frames(2);
  h->transform().SetPosition({0, 3.5f, 4});
  h->PushObjectStart(Vec3(0, 0, 0.2f));
  ASSERT_EQ(h->State, HumanoidState::Fly);
  const int frames = FramesUntil([&] { return h->State != HumanoidState::Fly; }, 60 * 5);
  ASSERT_GT(frames, 0) << "the body lies on the pillar and flies on for good";
  EXPECT_FALSE(h->canHitOnFly);
  EXPECT_GT(h->RootSkeletonPosition().y, 1.5f) << "it should lie on the pillar, not the floor";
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

TEST_F(Flight, AFlyerTouchingItsOwnHeadDoesNotHitItself) {
  Humanoid* flyer = Seated();
  ASSERT_NE(flyer, nullptr);
  flyer->PushObjectStart(Vec3(0, 0, 8));
  ASSERT_EQ(flyer->State, HumanoidState::Fly);
  ASSERT_TRUE(flyer->canHitOnFly);
  const float hp = flyer->currentHp;
  GameObject* head = flyer->gameObject().FindDescendant("Head");
  ASSERT_NE(head, nullptr);
  engine::Collision touch;
  touch.collider = head->GetComponent<engine::Collider>();
  ASSERT_NE(touch.collider, nullptr);
  flyer->CheckCollision(touch, GameData::HeadTag);
  EXPECT_FLOAT_EQ(flyer->currentHp, hp);
  EXPECT_EQ(flyer->State, HumanoidState::Fly);
  EXPECT_TRUE(flyer->canHitOnFly) << "the flight's hit is kept for a stickman it meets";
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
  // The seated stickman came back with the pocket.
  EXPECT_NEAR(sling->SeatPosition().z, seatAtRest.z + sling->pushPartZMaxPos, 0.05f);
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

// How bent a joint is: the angle between a bone and the bone below it. [Units: deg]
float Bend(Humanoid& h, const char* upper, const char* lower) {
  const GameObject* a = nullptr;
  const GameObject* b = nullptr;
  for (const auto& ref : h.bones) {
    if (!ref) continue;
    if (ref->name() == upper) a = ref.get();
    if (ref->name() == lower) b = ref.get();
  }
  if (!a || !b) return -1;
  const float c = glm::dot(a->transform().up(), b->transform().up());
  return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

bool BonesKinematic(const Humanoid& h) {
  for (const auto& ref : h.shootableComponent->rigidbodies())
    if (ref && !ref->isKinematic()) return false;
  return true;
}

// A flyer is a thrown body: the flight clip kicks out of the seated pose while the main body
// carries it, its event lets the ragdoll go, and the body lands, lies and gets up; a long
// flight stays a free ragdoll past the clip's later event. A low shot that comes down before
// the event lands on the floor all the same.
TEST_F(AimedFlight, AFlyerKicksOutOfTheSeatThenTheRagdollTakesOverAndItLandsAndGetsUp) {
  struct Shot {
    const char* name;
    engine::Vec2 to;  // [Units: px] from a press at (500, 800)
    Vec3 velocity;    // [Units: m/s] given straight to the stickman instead, when not zero
    bool releasedInTheAir;
    bool heldAtTheFloor;
  };
  const Shot shots[] = {
      {"long pull", {500, 350}, Vec3(0), true, false},
      {"medium lob", {0, 0}, Vec3(0, 5, 8), true, false},
      {"low and short", {0, 0}, Vec3(0, 0, 5), false, true},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    Humanoid* h = Seated();
    ASSERT_NE(h, nullptr);
    EXPECT_GT(Bend(*h, "UpperLeg.R", "LowerLeg.R"), 60) << "the seated pose bends the knees";
    if (shot.velocity != Vec3(0)) {
      h->PushObject(shot.velocity);  // what the slingshot calls
    } else {
      Aim({500, 800}, shot.to);
      Release(shot.to);
    }
    ASSERT_EQ(h->State, HumanoidState::Fly);
    bool kicked = false, heldToTheEnd = false;
    double t = 0, releasedAt = -1;
    for (; t < 5; t += kFrame) {
      Frames(1);
      if (h->State != HumanoidState::Fly) break;
      heldToTheEnd = BonesKinematic(*h);
      if (heldToTheEnd && releasedAt < 0) {
        // Held from the seat: the clip poses the bones, the kicking leg straight out.
        ASSERT_TRUE(h->animator->enabled());
        if (h->animator->IsInState("Flying Kick") && Bend(*h, "UpperLeg.R", "LowerLeg.R") < 20)
          kicked = true;
      } else if (!heldToTheEnd && releasedAt < 0) {
        releasedAt = t;
        EXPECT_FALSE(h->animator->enabled()) << "a running clip would keep placing the bones";
      }
    }
    ASSERT_EQ(h->State, HumanoidState::Lying) << "never came down";
    EXPECT_TRUE(kicked) << "the flight kept the seated pose";
    EXPECT_EQ(heldToTheEnd, shot.heldAtTheFloor);
    if (shot.releasedInTheAir) {
      EXPECT_NEAR(releasedAt, 0.9, 0.1) << "the clip's event lets the ragdoll go";
    } else {
      EXPECT_LT(releasedAt, 0);
    }
    // Lying, it is a ragdoll on the floor, not a held body sinking through it.
    EXPECT_FALSE(BonesKinematic(*h));
    EXPECT_FALSE(h->animator->enabled());
    Frames(20);
    EXPECT_GT(h->RootSkeletonPosition().y, -0.2f);
    ASSERT_GT(FramesUntil([&] { return h->IsReadyToFight(); }, 60 * 8), 0) << "never got up";
    EXPECT_TRUE(h->animator->enabled());
    Frames(90);
    EXPECT_TRUE(h->IsAlive());
    EXPECT_GT(h->RootSkeletonPosition().y, 0.6f) << "standing again";
    scene->Destroy(&h->gameObject());
    Frames(30);
  }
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

namespace stickmen_test {
namespace {

// One shipped arena as the game spawns it, with the player's finger and the preview, and one
// stickman per shot on the slingshot it aims.
struct ShippedArenaShots : Arena, ::testing::WithParamInterface<std::string> {
  engine::Input* input = nullptr;
  ObjectTrajectoryPrediction* preview = nullptr;
  engine::GameObject* arena = nullptr;

  void SetUp() override {
    test::InstallLocalServices(dir.path(), std::make_shared<EventLog>(), RemoteGameConfig{},
                               [] { return 10.0; });
    scene = std::make_unique<engine::Scene>(5);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    ASSERT_FALSE(RegisterStickmanTemplates(scene->templates(), kAssets / "animation").empty());
    ASSERT_FALSE(RegisterArenaTemplates(scene->templates(), kAssets / "arenas").empty());
    ApplyLayerMatrix(engine::PhysicsWorld::Get(*scene));
    input = scene->AddSystem<engine::Input>();
    scene->AddSystem<engine::UiSystem>(*scene)->SetScreenSize({1080, 1920});
    GameInput* finger = nullptr;
    GameUI* ui = nullptr;
    {
      engine::Scene::ConstructionScope build(*scene);
      AddHubAndSurface();
      finger = scene->CreateObject("GameInput")->AddComponent<GameInput>();
      ui = BuildGameScreens(*scene, finger).ui;
      preview = scene->CreateObject("Preview")->AddComponent<ObjectTrajectoryPrediction>();
    }
    arena = scene->Instantiate(GetParam(), Vec3(0));
    ASSERT_NE(arena, nullptr);
    level = arena->GetComponent<LevelData>();
    hub->SetLevelData(level);
    Frames(1);
    Bake();
    hub->IsPlaying = true;
    ui->SetTapAreaActive(true);
    finger->ActivateController();
  }

  // A stickman of the team walks from beside its slingshot onto the seat.
  Humanoid* Seated(bool isFriend) {
    Slingshot* s = isFriend ? level->PlayerSlingshot() : level->OpponentSlingshot();
    const Vec3 beside = s->transform().TransformPoint({-2, 0, -1.5f});
    Humanoid* h = Spawn(isFriend, beside);
    if (!h) return nullptr;
    if (FramesUntil([&] { return s->HasObjectConnected(); }, 60 * 6) < 0) return nullptr;
    return h;
  }

  // Straight down onto the floor from high above; false over a gap or off the arena.
  bool OnFloor(Vec3 at, float margin = 0) const {
    auto& world = engine::PhysicsWorld::Get(*scene);
    for (Vec3 d : {Vec3(0), Vec3(margin, 0, 0), Vec3(-margin, 0, 0), Vec3(0, 0, margin),
                   Vec3(0, 0, -margin)}) {
      engine::RaycastHit hit;
      const Vec3 from(at.x + d.x, 30, at.z + d.z);
      if (!world.Raycast(from, {0, -1, 0}, hit, 60, Layers::Bit(Layers::Floor),
                         engine::QueryTriggers::Ignore))
        return false;
    }
    return true;
  }
};

// However the player pulls, the shot comes down on the floor where the preview said, and the
// stickman lies there, gets up and stays in play; a full straight pull reaches the far half.
TEST_P(ShippedArenaShots, FullPullsLandOnTheFloorAndTheFarHalfIsReached) {
  struct Pull {
    const char* name;
    engine::Vec2 from, to;  // [Units: px]
  };
  const Pull pulls[] = {
      {"full, straight", {540, 800}, {540, 100}},
      {"full, to the left", {190, 800}, {890, 100}},
      {"full, to the right", {890, 800}, {190, 100}},
  };
  for (const Pull& pull : pulls) {
    SCOPED_TRACE(pull.name);
    Humanoid* h = Seated(true);
    ASSERT_NE(h, nullptr) << "no stickman sat down";
    input->Push({engine::PointerEvent::Phase::Down, 0, pull.from});
    Frames(2);
    input->Push({engine::PointerEvent::Phase::Move, 0, pull.to});
    Frames(40);
    ASSERT_TRUE(preview->isDrawing);
    const Vec3 mark = preview->lastPointPosNotLerped;
    EXPECT_TRUE(OnFloor(mark, 1.0f))
        << "the preview's mark is off the floor at (" << mark.x << ", " << mark.z << ")";
    input->Push({engine::PointerEvent::Phase::Up, 0, pull.to});
    Frames(1);
    ASSERT_EQ(h->State, HumanoidState::Fly);
    ASSERT_GT(FramesUntil([&] { return h->State != HumanoidState::Fly; }, 60 * 6), 0);
    const Vec3 landed = h->RootSkeletonPosition();
    EXPECT_EQ(h->State, HumanoidState::Lying);
    EXPECT_TRUE(OnFloor(landed)) << "came down off the floor at (" << landed.x << ", " << landed.z
                                 << ")";
    if (pull.from.x == pull.to.x) {
      EXPECT_GT(landed.z, 0) << "a full pull stays in its own half";
    }
    ASSERT_GT(FramesUntil([&] { return h->IsReadyToFight(); }, 60 * 8), 0)
        << "never got up; it lies at (" << h->RootSkeletonPosition().x << ", "
        << h->RootSkeletonPosition().y << ", " << h->RootSkeletonPosition().z << ")";
    EXPECT_TRUE(OnFloor(h->RootSkeletonPosition()));
    scene->Destroy(&h->gameObject());
    Frames(30);
  }
}

// The opponents aim with the same slingshot: the ends of the AI's pulls come down on the floor,
// on the player's half, and the stickman stays in play.
TEST_P(ShippedArenaShots, TheOpponentsShotsReachThePlayersHalfOnTheFloor) {
  Slingshot* sling = level->OpponentSlingshot();
  SlingshotAI* ai = sling->GetComponent<SlingshotAI>();
  ASSERT_NE(ai, nullptr);
  hub->SlingshotAiCannotShootTillLevel = 0;
  level->OpponentsWaitForPlayerToShoot = false;
  level->PlayerSlingshot()->shootedCount = 1;  // past the wait for the player's first shot
  struct Pull {
    const char* name;
    float x, z;  // [Units: finger units] the AI's pull
  };
  const Pull pulls[] = {{"longest", 0, ai->zMax},
                        {"shortest", 0, ai->zMin},
                        {"widest left", ai->xMin, ai->zMax},
                        {"widest right", ai->xMax, ai->zMax}};
  for (const Pull& pull : pulls) {
    SCOPED_TRACE(pull.name);
    ai->xMin = ai->xMax = pull.x;
    ai->zMin = ai->zMax = pull.z;
    Humanoid* h = Seated(false);
    ASSERT_NE(h, nullptr) << "no stickman sat down";
    ASSERT_GT(FramesUntil([&] { return h->State == HumanoidState::Fly; }, 60 * 4), 0);
    ASSERT_GT(FramesUntil([&] { return h->State != HumanoidState::Fly; }, 60 * 6), 0);
    const Vec3 landed = h->RootSkeletonPosition();
    EXPECT_TRUE(OnFloor(landed)) << "came down off the floor at (" << landed.x << ", " << landed.z
                                 << ")";
    EXPECT_LT(landed.z, 0) << "short of the player's half";
    ASSERT_GT(FramesUntil([&] { return h->IsReadyToFight(); }, 60 * 8), 0) << "never got up";
    EXPECT_TRUE(OnFloor(h->RootSkeletonPosition()));
    scene->Destroy(&h->gameObject());
    Frames(30);
  }
}

std::vector<std::string> ShippedArenaNames() {
  engine::TemplateRegistry registry;
  return RegisterArenaTemplates(registry, kAssets / "arenas");
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedArenaShots, ::testing::ValuesIn(ShippedArenaNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace stickmen_test
