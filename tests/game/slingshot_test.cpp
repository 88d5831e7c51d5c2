// The slingshot's pull, launch and return, on the shipped slingshot template in a small level.
#include "game/slingshot/slingshot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "game/content/level_parts.h"
#include "game/slingshot/rope.h"
#include "game/slingshot/shootable_object.h"
#include "game/slingshot/slingshot_ai.h"
#include "small_level.h"

using namespace game;
using engine::Vec3;

namespace {

struct Sling : test::SmallLevel {
  Slingshot* sling = nullptr;
  engine::GameObject* load = nullptr;  // a plain shootable box standing in the seat
  engine::Rigidbody* loadBody = nullptr;

  void SetUp() override {
    SmallLevel::SetUp();
    {
      engine::Scene::ConstructionScope build(*scene);
      AddFloor({0, -0.5f, 0}, {80, 1, 80});
      engine::GameObject* point = scene->CreateObject("PlayerSlingshot", root);
      point->transform().SetLocalPosition({0, 0, -10});
      sling = BuildSlingshot(*scene, point);
    }
    Frames(1);
  }
  void Load() {
    engine::Scene::ConstructionScope build(*scene);
    load = scene->CreateObject("Box", sling->shootableObjectPos.get());
    loadBody = load->AddComponent<engine::Rigidbody>();
    load->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    load->AddComponent<ShootableObject>();
    load->GetComponent<ShootableObject>()->DeactivateRagdoll();
    sling->ConnectObject(load);
  }
  Vec3 PocketLocal() const { return sling->pushPart->transform().localPosition(); }
  void Steps(int n, const Vec3& pull) {
    for (int i = 0; i < n; ++i) {
      sling->TryToMovePushPart(pull);
      Frames(1);
    }
  }
};

TEST_F(Sling, TemplateSetsThePullBehindTheRestAndTheOpponentSide) {
  EXPECT_LT(sling->pushPartZMaxPos, sling->defaultPos.z);
  EXPECT_EQ(sling->pushPartSpringJoints.size(), 2u);
  EXPECT_EQ(sling->shootableObjectPos->parent(), sling->pushPart.get());
  EXPECT_FALSE(sling->isOpponentSlingshot);
  engine::Scene::ConstructionScope build(*scene);
  Slingshot* other = BuildSlingshot(*scene, scene->CreateObject("OpponentSlingshot", root));
  EXPECT_TRUE(other->isOpponentSlingshot);
}

TEST_F(Sling, SmoothPositionMapsNoPullFullPullAndOvershoot) {
  sling->pushPartStartPos = sling->defaultPos + Vec3(0, 0, -2);
  const Vec3 start = sling->pushPartStartPos;
  // No pull: the pocket stays on the pull's origin.
  Vec3 p = sling->SmoothPosition(Vec3(0));
  EXPECT_NEAR(p.x, sling->defaultPos.x + start.x, 1e-5f);
  EXPECT_FLOAT_EQ(p.y, start.y);
  EXPECT_NEAR(p.z, start.z, 1e-5f);
  // Full pull and beyond: never past the back or side ends.
  for (float depth : {-7.0f, -20.0f}) {
    p = sling->SmoothPosition({7, 0, depth});
    EXPECT_NEAR(p.z, sling->pushPartZMaxPos, 1e-5f) << depth;
    EXPECT_NEAR(p.x, sling->pushPartXMaxPos, 1e-5f) << depth;
  }
  p = sling->SmoothPosition({-30, 0, -3});
  EXPECT_NEAR(p.x, -sling->pushPartXMaxPos, 1e-5f);
  EXPECT_LT(p.z, start.z);
  EXPECT_GT(p.z, sling->pushPartZMaxPos);
  // Forward past the origin: the pocket holds at the origin and the finger's origin is reset.
  const int before = sling->forwardOvershoots;
  sling->pushPartStartPos.z = 0.5f;
  p = sling->SmoothPosition({0, 0, 3});
  EXPECT_FLOAT_EQ(p.z, 0.5f);
  EXPECT_EQ(sling->forwardOvershoots, before + 1);
  // Forward but short of the origin: taken as it is.
  p = sling->SmoothPosition({0, 0, 0.25f});
  EXPECT_FLOAT_EQ(p.z, 0.25f);
  EXPECT_EQ(sling->forwardOvershoots, before + 1);
}

TEST_F(Sling, OpponentsOvershootDoesNotResetAFinger) {
  sling->isOpponentSlingshot = true;
  sling->pushPartStartPos = {0, 1, -2};
  EXPECT_FLOAT_EQ(sling->SmoothPosition({0, 0, 1}).z, -2);
  EXPECT_EQ(sling->forwardOvershoots, 0);
}

TEST_F(Sling, PushVelocityFromAKnownPullCarriesTheUpwardTerm) {
  Load();
  // Pocket 3 back and 1 sideways of rest, pull of 7 towards the player: largest upward addition.
  sling->MoveFingerModifier = {0, 0, -7};
  sling->pushPart->transform().SetLocalPosition(sling->defaultPos + Vec3(1, 0, -3));
  const Vec3 up = sling->PushVectorModifier();
  EXPECT_NEAR(up.y, 3.5f, 1e-5f);
  const Vec3 aim = sling->GetPushVector();
  const Vec3 expected = glm::normalize(Vec3(-1, 0, 3) + Vec3(0, 3.5f, 0));
  EXPECT_NEAR(glm::distance(aim, expected), 0, 1e-4f);
  const float stretch = std::sqrt(10.0f);
  EXPECT_NEAR(sling->GetPushForce(), stretch * 0.5f * 10, 1e-4f);
  // No pull: the smallest upward addition and a force of at least the ready stretch.
  sling->MoveFingerModifier = Vec3(0);
  sling->pushPart->transform().SetLocalPosition(sling->defaultPos);
  EXPECT_NEAR(sling->PushVectorModifier().y, 2.7f, 1e-5f);
  EXPECT_NEAR(sling->GetPushForce(), 10, 1e-4f);
  // Opponents' forward pulls always give the smallest.
  sling->MoveFingerModifier = {0, 0, 5};
  EXPECT_NEAR(sling->PushVectorModifier().y, 2.7f, 1e-5f);
}

TEST_F(Sling, ReadyRoutineMovesThePullOriginInItsTime) {
  Load();
  sling->StartAiming();
  EXPECT_TRUE(sling->isStartingToAim);
  EXPECT_TRUE(sling->pushPartRigidbody->isKinematic());
  for (auto& j : sling->pushPartSpringJoints) {
    EXPECT_FLOAT_EQ(j->spring, sling->shotSpringsValue);
    EXPECT_FLOAT_EQ(j->damper, sling->shotDampValue);
    EXPECT_FLOAT_EQ(j->tolerance, sling->shotToleranceValue);
  }
  const Vec3 target = sling->defaultPos + sling->readyToShotPosition;
  Steps(12, Vec3(0));  // about 0.2 s, under half of the 0.5 s
  EXPECT_TRUE(sling->isStartingToAim);
  EXPECT_LT(sling->pushPartStartPos.z, sling->defaultPos.z - 0.2f);
  EXPECT_GT(sling->pushPartStartPos.z, target.z + 0.2f);
  Steps(30, Vec3(0));  // past 0.5 s
  EXPECT_FALSE(sling->isStartingToAim);
  EXPECT_NEAR(glm::distance(sling->pushPartStartPos, target), 0, 1e-5f);
  // A still finger has brought the pocket along to the ready position.
  EXPECT_NEAR(PocketLocal().z, target.z, 1e-4f);
  EXPECT_NEAR(sling->pushPart->transform().localEulerAngles().x, 0, 1e-3f);
}

TEST_F(Sling, ReleaseLaunchesTheLoadAndTheReturnStiffensTheJoints) {
  Load();
  sling->StartAiming();
  Steps(40, {0, 0, -7});
  EXPECT_NEAR(PocketLocal().z, sling->pushPartZMaxPos, 1e-4f);
  EXPECT_TRUE(sling->IsSlingshotStretched());
  const Vec3 velocity = sling->CalculatePushPower();
  sling->StartPushObject();
  EXPECT_FALSE(sling->HasObjectConnected());
  EXPECT_FALSE(sling->isAiming);
  EXPECT_EQ(sling->shootedCount, 1);
  EXPECT_EQ(sling->MoveFingerModifier, Vec3(0));
  EXPECT_FALSE(loadBody->isKinematic());
  EXPECT_NEAR(glm::distance(loadBody->velocity(), velocity), 0, 1e-4f);
  EXPECT_GT(velocity.z, 8);  // forward, into the arena
  EXPECT_GT(velocity.y, 0);
  for (auto& j : sling->pushPartSpringJoints) EXPECT_FLOAT_EQ(j->spring, sling->springsPushValue);
  Frames(50);  // the return waits 1 s
  EXPECT_FALSE(sling->IsMoveRoutineRunning());
  Frames(20);
  EXPECT_TRUE(sling->IsMoveRoutineRunning());
  Frames(70);
  EXPECT_FALSE(sling->IsMoveRoutineRunning());
  for (auto& j : sling->pushPartSpringJoints) {
    EXPECT_NEAR(j->tolerance, sling->toleranceMaxValue, 1e-4f);
    EXPECT_NEAR(j->damper, sling->damperMaxValue, 1e-4f);
    EXPECT_NEAR(j->spring, sling->springsMaxValue, 2.0f);
  }
  // The springs have brought the pocket back near its rest place.
  Frames(120);
  EXPECT_LT(glm::distance(PocketLocal(), sling->defaultPos), 0.5f);
}

// After a release the pocket follows the shot only a short way, then springs back, on both
// slingshots; the bands are drawn through it, so a long run drags them across the field.
TEST_F(Sling, AfterAReleaseThePocketSpringsBackAShortWay) {
  struct Case {
    const char* name;
    bool opponent;
    Vec3 pull;  // [Units: finger units]
  };
  const Case cases[] = {
      {"player, full pull", false, {0, 0, -7}},
      {"player, full pull to the side", false, {7, 0, -7}},
      {"player, tap", false, {0, 0, 0}},
      {"opponents, long pull", true, {0, 0, 8}},
      {"opponents, pull to the side", true, {4, 0, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slingshot* s = nullptr;
    {
      engine::Scene::ConstructionScope build(*scene);
      engine::GameObject* point =
          scene->CreateObject(c.opponent ? "OpponentSlingshot" : "PlayerSlingshot", root);
      point->transform().SetLocalPosition(
          {c.opponent ? 20.0f : -20.0f, 0, c.opponent ? 10.0f : -10.0f});
      if (c.opponent) point->transform().SetLocalEulerAngles({0, 180, 0});
      s = BuildSlingshot(*scene, point);
    }
    Frames(1);
    sling = s;
    Load();
    if (SlingshotAI* ai = s->GetComponent<SlingshotAI>()) ai->StopAim();
    s->PrepareToShoot();
    s->isAiming = true;
    Steps(40, c.pull);
    const Vec3 velocity = s->CalculatePushPower();
    const float pulled = glm::distance(s->pushPart->transform().localPosition(), s->defaultPos);
    s->StartPushObject();
    // The launch keeps its speed.
    EXPECT_NEAR(glm::distance(loadBody->velocity(), velocity), 0, 1e-4f);
    float furthest = 0, forward = 0;
    for (int i = 0; i < 60 * 4; ++i) {
      Frames(1);
      const Vec3 off = s->pushPart->transform().localPosition() - s->defaultPos;
      furthest = std::max(furthest, glm::length(off));
      forward = std::max(forward, off.z);
    }
    // Past its rest the pocket overshoots a little, as a sling's does, and never goes further
    // from the rest than it was pulled.
    EXPECT_LT(forward, 0.75f) << "the pocket ran " << forward << " m ahead of its rest";
    EXPECT_LT(furthest, std::max(pulled, 1.0f) + 0.25f);
    EXPECT_LT(glm::distance(s->pushPart->transform().localPosition(), s->defaultPos), 0.3f);
  }
}

TEST_F(Sling, ANewAimCancelsThePendingReturn) {
  Load();
  sling->StartAiming();
  Steps(5, {0, 0, -3});
  sling->StartPushObject();
  Frames(30);
  Load();
  sling->StartAiming();
  Frames(60);  // past the first shot's return time
  EXPECT_TRUE(sling->pushPartRigidbody->isKinematic());
  for (auto& j : sling->pushPartSpringJoints) EXPECT_FLOAT_EQ(j->spring, sling->shotSpringsValue);
}

TEST_F(Sling, WithoutALoadNothingMovesAndFreeingDoesNothing) {
  const Vec3 rest = PocketLocal();
  sling->TryToMovePushPart({0, 0, -7});
  EXPECT_EQ(PocketLocal(), rest);
  sling->PushObject();
  sling->SetObjectFree();
  EXPECT_EQ(sling->shootedCount, 0);
  Load();
  sling->SetObjectFree();  // loaded but not aimed: stays
  EXPECT_TRUE(sling->HasObjectConnected());
  sling->StartAiming();
  sling->SetObjectFree();  // the level ends mid-aim: shot with the current aim
  EXPECT_FALSE(sling->HasObjectConnected());
  EXPECT_EQ(sling->shootedCount, 1);
}

}  // namespace

namespace {

struct OpponentsAim : test::SmallLevel {
  Slingshot* player = nullptr;
  Slingshot* sling = nullptr;
  SlingshotAI* ai = nullptr;
  void SetUp() override {
    SmallLevel::SetUp();
    {
      engine::Scene::ConstructionScope build(*scene);
      AddFloor({0, -0.5f, 0}, {80, 1, 80});
      engine::GameObject* p = scene->CreateObject("PlayerSlingshot", root);
      p->transform().SetLocalPosition({0, 0, -10});
      player = BuildSlingshot(*scene, p);
      engine::GameObject* o = scene->CreateObject("OpponentSlingshot", root);
      o->transform().SetLocalPosition({0, 0, 10});
      o->transform().SetLocalEulerAngles({0, 180, 0});
      sling = BuildSlingshot(*scene, o);
      level->playerSlingshot = player;
      level->opponentSlingshot = sling;
    }
    ai = sling->GetComponent<SlingshotAI>();
    ASSERT_NE(ai, nullptr);
    ai->aimTimerMin = ai->aimTimerMax = 1;
    Frames(1);
  }
  void Load() {
    engine::Scene::ConstructionScope build(*scene);
    engine::GameObject* box = scene->CreateObject("Box", sling->shootableObjectPos.get());
    box->AddComponent<engine::Rigidbody>();
    box->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    box->AddComponent<ShootableObject>()->DeactivateRagdoll();
    sling->ConnectObject(box);
  }
  // Seconds from loading to the shot, or -1 within `limit` seconds.
  double SecondsToShot(double limit) {
    const double start = Now();
    const int before = sling->shootedCount;
    while (Now() - start < limit) {
      Frames(1);
      if (sling->shootedCount > before) return Now() - start;
    }
    return -1;
  }
};

TEST_F(OpponentsAim, ShotsComeAfterThePullAndLingerBelowTheLevelGate) {
  ASSERT_LT(hub->Level(), hub->SlingshotAiCannotShootTillLevel);
  Load();
  EXPECT_TRUE(sling->isAiming);
  const double low = SecondsToShot(5);
  EXPECT_NEAR(low, 2.0, 0.1);  // 1 s of pull, then 1 s of lingering
  hub->SlingshotAiCannotShootTillLevel = 0;
  Load();
  EXPECT_NEAR(SecondsToShot(5), 1.0, 0.1);
  // Forward pulls throw towards the player's side.
  EXPECT_FALSE(sling->HasObjectConnected());
}

TEST_F(OpponentsAim, WaitsForThePlayersShotWhenTheLevelSaysSo) {
  level->OpponentsWaitForPlayerToShoot = true;
  hub->SlingshotAiCannotShootTillLevel = 0;
  Load();
  EXPECT_LT(SecondsToShot(6), 0);
  EXPECT_TRUE(sling->HasObjectConnected());
  player->shootedCount = 1;
  const double after = SecondsToShot(6);
  EXPECT_GT(after, 0);
  EXPECT_LT(after, 4.5);  // the next hold test at most 2 s away, then the 1 s pull
  EXPECT_EQ(sling->shootedCount, 1);
}

TEST_F(OpponentsAim, ALaunchFromTheOpponentsSideGoesTowardsThePlayer) {
  Load();
  sling->PrepareToShoot();
  sling->TryToMovePushPart({1, 0, 5});
  const Vec3 v = sling->CalculatePushPower();
  EXPECT_LT(v.z, 0);
  EXPECT_GT(v.y, 0);
}

}  // namespace

namespace {

struct Rope : test::SmallLevel {
  RopeUpdater* updater = nullptr;
  Slingshot* sling = nullptr;
  void SetUp() override {
    SmallLevel::SetUp();
    engine::Scene::ConstructionScope build(*scene);
    updater = scene->CreateObject("RopeUpdater")->AddComponent<RopeUpdater>();
    sling = BuildSlingshot(*scene, scene->CreateObject("PlayerSlingshot", root));
  }
};

TEST_F(Rope, HangsFromThePostsThroughThePocketAndFollowsAPull) {
  Frames(60);
  ASSERT_EQ(updater->Count(), 1u);
  RopeSolver* rope = sling->rope.get();
  ASSERT_NE(rope, nullptr);
  const auto& p = rope->particles();
  ASSERT_EQ(p.size(), static_cast<std::size_t>(2 * rope->segmentsPerSide + 1));
  EXPECT_LT(glm::distance(p.front(), rope->startPoint->transform().position()), 1e-4f);
  EXPECT_LT(glm::distance(p.back(), rope->endPoint->transform().position()), 1e-4f);
  const Vec3 pocket = sling->pushPart->transform().position();
  EXPECT_LT(glm::distance(p[rope->segmentsPerSide], pocket), 1e-4f);
  EXPECT_EQ(rope->line->points.size(), p.size());
  // Pulled back, the rope goes with the pocket and stays finite.
  sling->pushPart->transform().SetLocalPosition(sling->defaultPos + Vec3(0, 0, -3));
  sling->pushPartRigidbody->SetKinematic(true);
  Frames(30);
  EXPECT_LT(rope->particles()[rope->segmentsPerSide].z, -2.9f);
  for (const Vec3& q : rope->particles()) EXPECT_TRUE(std::isfinite(q.x + q.y + q.z));
  EXPECT_LT(rope->particles()[2].z, 0);
}

// Left alone the rope settles and is no longer stepped; a pin that moves wakes it, and it
// follows as it did before it slept.
TEST_F(Rope, SettlesToRestAndAMovedPinWakesIt) {
  Frames(60 * 20);
  RopeSolver* rope = sling->rope.get();
  ASSERT_NE(rope, nullptr);
  ASSERT_TRUE(rope->resting()) << "an untouched sling should come to rest within 20 s";
  const std::vector<Vec3> still = rope->particles();
  Frames(30);
  EXPECT_EQ(rope->particles(), still);
  sling->pushPartRigidbody->SetKinematic(true);
  sling->pushPart->transform().SetLocalPosition(sling->defaultPos + Vec3(0, 0, -3));
  Frames(1);
  EXPECT_FALSE(rope->resting());
  Frames(30);
  EXPECT_LT(rope->particles()[rope->segmentsPerSide].z, -2.9f);
}

// A post taken away holds its end no more: that end falls under the rest of the rope.
TEST_F(Rope, AnEndWhosePostIsGoneHangsFree) {
  Frames(60);
  RopeSolver* rope = sling->rope.get();
  ASSERT_NE(rope, nullptr);
  const Vec3 post = rope->endPoint->transform().position();
  scene->Destroy(rope->endPoint.get());
  Frames(60);
  const Vec3 end = rope->particles().back();
  EXPECT_TRUE(std::isfinite(end.x + end.y + end.z));
  EXPECT_LT(end.y, post.y - 0.2f);
  EXPECT_LT(glm::distance(rope->particles().front(), rope->startPoint->transform().position()),
            1e-4f)
      << "the other post still holds its end";
}

TEST_F(Rope, TheListIsEmptiedOnClearAndNewSlingshotsJoinIt) {
  Frames(2);
  ASSERT_EQ(updater->Count(), 1u);
  updater->Clear();
  EXPECT_EQ(updater->Count(), 0u);
  {
    engine::Scene::ConstructionScope build(*scene);
    BuildSlingshot(*scene, scene->CreateObject("OpponentSlingshot", root));
  }
  Frames(2);
  EXPECT_EQ(updater->Count(), 1u);
}

}  // namespace
