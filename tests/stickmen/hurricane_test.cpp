// The hurricane on the small arena: its speeds, whom it catches, the lift and the release, the
// boss, the 2 s and their restart, its end; and the shock wave.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/content/boss_effects.h"
#include "game/content/boss_templates.h"
#include "game/level/boss_arena.h"
#include "game/slingshot/shootable_object.h"
#include "game/stickmen/hurricane_wander_points.h"
#include "game/stickmen_fixture.h"

namespace stickmen_test {
namespace {

constexpr int kFramesPerSecond = 60;

float Heading(const Humanoid& h) {
  const Vec3 f = h.transform().forward();
  return std::atan2(f.x, f.z) * 180.0f / glm::pi<float>();
}

// The turn from `from` to `to` in degrees, in [0, 360).
float TurnBetween(float from, float to) {
  return std::fmod(to - from + 720.0f, 360.0f);
}

Vec3 BoneVelocity(const Humanoid& h) {
  for (const auto& b : h.shootableComponent->rigidbodies())
    if (b) return b->velocity();
  return Vec3(0);
}

bool Caught(const Humanoid& hurricane, const Humanoid* h) {
  for (const auto& r : hurricane.hurricaneConnectedHumanoids)
    if (r.get() == h) return true;
  return false;
}

// Spawn points for a hurricane with nobody to catch.
struct FakeSpawnPoints : engine::Component, HurricaneWanderPoints {
  std::vector<GameObject*> points;
  int free = 0;
  int FreeSpawnPointCount() const override { return free; }
  GameObject* SpawnPointAt(int i) const override {
    return i >= 0 && i < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(i)]
                                                         : nullptr;
  }
};

struct Hurricane : Arena {
  void SetUp() override {
    Build();
    Bake();
  }
  // Lets the spawned stickmen start and register without deciding anything, then plays.
  void Settle() {
    hub->IsPlaying = false;
    Frames(1);
    hub->IsPlaying = true;
  }
  GameObject* Swirl(Humanoid& h) const {
    for (GameObject* c : h.gameObject().children())
      if (c->CompareTag(Humanoid::HurricaneTag)) return c;
    return nullptr;
  }
};

TEST_F(Hurricane, OnlyASuperSpeedGiantKeepsItsSpeedAsTheBaseOfTheSpin) {
  struct Case {
    bool superSpeed, big;
    float baseSpeed, baseAcceleration;  // what the spin doubles and triples
  };
  // regularSpeed and regularAcceleration are 10; the agent runs at 15 and 12 before.
  for (const Case c : {Case{false, false, 10, 10}, Case{true, false, 10, 10},
                       Case{false, true, 10, 10}, Case{true, true, 15, 12}}) {
    SCOPED_TRACE(testing::Message() << "super-speed " << c.superSpeed << ", grown " << c.big);
    Humanoid* h = Spawn(true, {0, 0, 0});
    Settle();
    h->IsSuperSpeed = c.superSpeed;
    h->IsBigSize = c.big;
    h->SizeMultCount = c.big ? 1 : 0;
    h->ai->speed = 15;
    h->ai->acceleration = 12;
    h->HurricanePU();
    EXPECT_EQ(h->State, HumanoidState::isHurricane);
    EXPECT_FLOAT_EQ(h->ai->speed, 2 * c.baseSpeed);
    EXPECT_FLOAT_EQ(h->ai->acceleration, 3 * c.baseAcceleration);
    EXPECT_FLOAT_EQ(h->ai->stoppingDistance, 0);
    EXPECT_FALSE(h->ai->updateRotation);

    // A reaction that sets Idle puts it back into the spin on the same base, not on the
    // doubled speed.
    h->State = HumanoidState::Idle;
    Frames(1);
    EXPECT_EQ(h->State, HumanoidState::isHurricane);
    EXPECT_FLOAT_EQ(h->ai->speed, 2 * c.baseSpeed);
    EXPECT_FLOAT_EQ(h->ai->acceleration, 3 * c.baseAcceleration);

    h->StopHurricane();
    EXPECT_FLOAT_EQ(h->ai->speed, c.baseSpeed);
    EXPECT_FLOAT_EQ(h->ai->acceleration, c.baseAcceleration);
    EXPECT_TRUE(h->ai->updateRotation);
    scene->Destroy(&h->gameObject());
    Frames(1);
  }
}

TEST_F(Hurricane, CatchesOnlyTheOtherTeamsFreeLivingStickmenWithinThree) {
  Humanoid* h = Spawn(true, {0, 0, 0});
  Humanoid* prey = Spawn(false, {0, 0, 2});
  Humanoid* mate = Spawn(true, {2, 0, 0});
  Humanoid* frozen = Spawn(false, {-2, 0, 0});
  Humanoid* onTheWayToTheSlingshot = Spawn(false, {0, 0, -2});
  Humanoid* otherHurricane = Spawn(false, {1.5f, 0, 1.5f});
  Humanoid* dead = Spawn(false, {-1.5f, 0, 1.5f});
  Humanoid* beyond = Spawn(false, {0, 0, 4});
  Settle();
  frozen->isFreezed = true;
  onTheWayToTheSlingshot->State = HumanoidState::RunToSlingshot;
  otherHurricane->IsHurricane = true;
  dead->SetDead();
  std::vector<std::pair<Humanoid*, float>> before;
  for (Humanoid* s : {prey, mate, frozen, onTheWayToTheSlingshot, otherHurricane, beyond})
    before.emplace_back(s, s->currentHp);

  h->HurricanePU();  // the first tick runs at once
  ASSERT_EQ(h->hurricaneConnectedHumanoids.size(), 1u);
  EXPECT_EQ(h->hurricaneConnectedHumanoids[0].get(), prey);
  EXPECT_EQ(prey->State, HumanoidState::Fall);
  for (auto [s, hp] : before) {
    EXPECT_FLOAT_EQ(s->currentHp, s == prey ? hp - h->flyHitPower : hp) << s->gameObject().name();
  }
  // Its lift point hangs under the hurricane, a tenth of the way towards it, named by its index.
  ASSERT_EQ(h->hurricaneConnectedHumanoidsPushToPoints.size(), 1u);
  GameObject* point = h->hurricaneConnectedHumanoidsPushToPoints[0].get();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->parent(), &h->gameObject());
  EXPECT_EQ(point->name(), "0");

  // A frozen hurricane catches nobody.
  Humanoid* still = Spawn(true, {10, 0, 10});
  Humanoid* near = Spawn(false, {10, 0, 12});
  Settle();
  still->isFreezed = true;
  const float nearHp = near->currentHp;
  still->HurricanePU();
  Frames(3);
  EXPECT_TRUE(still->hurricaneConnectedHumanoids.empty());
  EXPECT_FLOAT_EQ(near->currentHp, nearHp);
}

TEST_F(Hurricane, TheCaughtOpponentTakesFiftyOnceAndRisesInASpiralUntilSevenUp) {
  Humanoid* h = Spawn(true, {0, 0, 0});
  Humanoid* prey = Spawn(false, {0, 0, 2});
  Settle();
  const float hp = prey->currentHp;
  h->HurricanePU();
  ASSERT_TRUE(Caught(*h, prey));
  EXPECT_FLOAT_EQ(prey->currentHp, hp - 50);
  engine::Ref<GameObject> point = h->hurricaneConnectedHumanoidsPushToPoints[0];
  ASSERT_NE(point.get(), nullptr);

  // Each frame the hurricane turns 15 degrees (900 a second), the lift point rises 0.15 units
  // (9 a second) and turns with it, and the caught one is pulled towards its point.
  for (int i = 0; i < 10; ++i) {
    const float heading = Heading(*h);
    const Vec3 p = point->transform().localPosition();
    Frames(1);
    ASSERT_TRUE(Caught(*h, prey)) << "frame " << i;
    EXPECT_NEAR(TurnBetween(heading, Heading(*h)), 900.0f / kFramesPerSecond, 0.01f);
    const Vec3 q = point->transform().localPosition();
    EXPECT_NEAR(q.y - p.y, 9.0f / kFramesPerSecond, 1e-3f);
    EXPECT_NEAR(glm::length(Vec3(q.x, 0, q.z)), glm::length(Vec3(p.x, 0, p.z)), 1e-3f)
        << "it keeps its distance from the axis and turns with the hurricane";
    EXPECT_EQ(prey->State, HumanoidState::Fall);
  }
  EXPECT_FLOAT_EQ(prey->currentHp, hp - 50) << "hit once, however long it is held";

  // It is let go once it is more than 7 units above the hurricane's root bone.
  float lastHeight = 0;
  const int frames = FramesUntil(
      [&] {
        if (Caught(*h, prey))
          lastHeight = prey->RootSkeletonPosition().y - h->RootSkeletonPosition().y;
        return !Caught(*h, prey);
      },
      2 * kFramesPerSecond);
  ASSERT_GT(frames, 0) << "never let go";
  EXPECT_TRUE(h->IsHurricane) << "let go by its height, not by the end of the hurricane";
  // Measured after the frame: the hurricane's hips sway a little after its routine looked.
  EXPECT_LE(lastHeight, 7.1f);
  EXPECT_GT(prey->RootSkeletonPosition().y - h->RootSkeletonPosition().y, 6.9f);
  EXPECT_TRUE(h->hurricaneConnectedHumanoidsPushToPoints.empty());
  Frames(1);
  EXPECT_EQ(point.get(), nullptr) << "its lift point went with it";
}

TEST_F(Hurricane, ACaughtStickmanThatDiesIsLetGoAtOnce) {
  Humanoid* h = Spawn(true, {0, 0, 0});
  Humanoid* prey = Spawn(false, {0, 0, 2});
  Humanoid* other = Spawn(false, {2, 0, 0});
  Settle();
  h->HurricanePU();
  ASSERT_TRUE(Caught(*h, prey));
  ASSERT_TRUE(Caught(*h, other));
  Frames(5);
  prey->HitWith(1000);
  ASSERT_FALSE(prey->IsAlive());
  Frames(1);
  EXPECT_FALSE(Caught(*h, prey));
  EXPECT_EQ(prey->State, HumanoidState::Dead) << "a body is not pulled back into a fall";
  ASSERT_EQ(h->hurricaneConnectedHumanoids.size(), 1u);
  EXPECT_EQ(h->hurricaneConnectedHumanoids[0].get(), other);
  EXPECT_EQ(h->hurricaneConnectedHumanoidsPushToPoints.size(), 1u);
}

TEST_F(Hurricane, TheBossTakesHalfAPointPerColliderFoundEachFrameAndIsNeverLifted) {
  const auto bosses =
      RegisterBossTemplates(scene->templates(), kAssets / "animation", foodTemplate);
  ASSERT_FALSE(bosses.empty());
  RegisterBossEffectTemplates(scene->templates());
  level->IsBossLevel = true;
  level->BossPrefab = scene->templates().Find(bosses.front());
  Humanoid* boss = SetUpBossArena(*scene, *level);
  ASSERT_NE(boss, nullptr);
  Bake();
  Settle();
  const Vec3 at = boss->RootSkeletonPosition() + Vec3(0, 0, -2.5f);
  Humanoid* h = Spawn(true, {at.x, 0, at.z});
  Settle();
  h->StopAiRoutine();

  // The colliders of the boss within 3 units of the hurricane's root bone, as it catches.
  int found = 0;
  for (engine::Collider* c : engine::PhysicsWorld::Get(*scene).OverlapSphere(
           h->RootSkeletonPosition(), Humanoid::HurricaneCatchRadius)) {
    auto* part = c->gameObject().GetComponent<StickmanBodyPart>();
    found += c->gameObject().GetComponent<Humanoid>() == boss ||
             (part && part->humaniodComponent.get() == boss);
  }
  ASSERT_GT(found, 1) << "its bone colliders are on";
  const float hp = boss->currentHp;
  h->HurricanePU();
  EXPECT_FLOAT_EQ(boss->currentHp, hp - 0.5f * static_cast<float>(found));
  for (int i = 0; i < 20; ++i) {
    const float before = boss->currentHp;
    Frames(1);
    EXPECT_TRUE(h->hurricaneConnectedHumanoids.empty());
    EXPECT_NE(boss->State, HumanoidState::Fall);
    if (h->DistanceTo(*boss) < 1.5f) {
      EXPECT_LT(boss->currentHp, before) << "frame " << i;
    }
  }
}

TEST_F(Hurricane, ASecondCallRestartsTheTwoSecondsAndTheEndPutsEverythingBack) {
  Humanoid* h = Spawn(true, {0, 0, 0});
  Humanoid* prey = Spawn(false, {0, 0, 2});
  Settle();
  h->HurricanePU();
  ASSERT_NE(Swirl(*h), nullptr) << "the swirl shows";
  Frames(kFramesPerSecond * 3 / 2);
  h->HurricanePU();
  Frames(kFramesPerSecond * 11 / 6);  // 3.3 s after the first call
  EXPECT_TRUE(h->IsHurricane);
  int swirls = 0;
  for (GameObject* c : h->gameObject().children()) swirls += c->CompareTag(Humanoid::HurricaneTag);
  EXPECT_EQ(swirls, 1) << "one swirl, however often it is started";

  // Caught again after its release, or still held: either way the end lets go.
  Humanoid* held = Spawn(false, {h->transform().position().x, 0, h->transform().position().z + 2});
  Frames(1);
  engine::Ref<GameObject> lift;
  const int frames = FramesUntil(
      [&] {
        if (!h->hurricaneConnectedHumanoidsPushToPoints.empty())
          lift = h->hurricaneConnectedHumanoidsPushToPoints.back();
        return !h->IsHurricane;
      },
      kFramesPerSecond / 2);
  ASSERT_GT(frames, 0);
  ASSERT_NE(lift.get(), nullptr) << "one was still held at the end";
  EXPECT_EQ(h->State, HumanoidState::Idle);
  EXPECT_FALSE(h->hurricaneRoutine.IsRunning());
  EXPECT_TRUE(h->hurricaneConnectedHumanoids.empty());
  EXPECT_TRUE(h->hurricaneConnectedHumanoidsPushToPoints.empty());
  for (Humanoid* s : {prey, held}) {
    EXPECT_EQ(s->gameObject().parent(), level->OpponentsParent.get()) << s->gameObject().name();
  }
  Frames(1);
  EXPECT_EQ(Swirl(*h), nullptr) << "the swirl went with the end";
  // The lift points outlive it by a tenth of a second.
  Frames(2);
  EXPECT_NE(lift.get(), nullptr);
  Frames(kFramesPerSecond / 10 + 2);
  EXPECT_EQ(lift.get(), nullptr);
}

TEST_F(Hurricane, AHitFromAHurricaneSparesALockedStickmanUnlessTheShooterStrikes) {
  Humanoid* h = Spawn(true, {0, 0, -6});
  Humanoid* o = Spawn(false, {0, 0, 6});
  Settle();
  const Vec3 push{0, 0, 10};
  o->isLocked = true;
  const float hp = o->currentHp;
  o->HitByHurricane(50, h, push);
  EXPECT_FLOAT_EQ(o->currentHp, hp);
  EXPECT_NE(o->State, HumanoidState::Fall);
  // HitWith refuses a locked stickman, so even the shooter only throws it, and farther.
  h->isSlowmoBoy = true;
  o->HitByHurricane(50, h, push);
  EXPECT_EQ(o->State, HumanoidState::Fall);
  EXPECT_EQ(BoneVelocity(*o), push * 1.25f);

  // Another hurricane is hurt but not thrown.
  Humanoid* spinner = Spawn(false, {8, 0, 8});
  Settle();
  spinner->HurricanePU();
  const float spinnerHp = spinner->currentHp;
  spinner->HitByHurricane(50, h, push);
  EXPECT_FLOAT_EQ(spinner->currentHp, spinnerHp - 50);
  EXPECT_EQ(spinner->State, HumanoidState::isHurricane);
}

TEST_F(Hurricane, WithNobodyToCatchItWandersToAPowerUpSpawnPoint) {
  Humanoid* h = Spawn(true, {0, 0, 0});
  FakeSpawnPoints* points = nullptr;
  {
    engine::Scene::ConstructionScope build(*scene);
    points = scene->CreateObject("PowerUpSpawner")->AddComponent<FakeSpawnPoints>();
    for (Vec3 at : {Vec3{8, 0, 8}, Vec3{-8, 0, 8}}) {
      GameObject* p = scene->CreateObject("SpawnPoint", &points->gameObject());
      p->transform().SetPosition(at);
      points->points.push_back(p);
    }
  }
  Settle();
  // No free point: it stands.
  h->HurricanePU();
  Frames(kFramesPerSecond / 2);
  EXPECT_FALSE(h->ai->hasDestination());
  points->free = 2;
  const int frames = FramesUntil(
      [&] {
        if (!h->ai->hasDestination()) return false;
        const Vec3 d = h->ai->destination();
        return std::abs(std::abs(d.x) - 8) < 0.5f && std::abs(d.z - 8) < 0.5f;
      },
      kFramesPerSecond);
  EXPECT_GT(frames, 0) << "it never set off for a spawn point";

  // An opponent in flight is no wander: the hurricane goes where it will come down.
  Humanoid* flyer = Spawn(false, {-6, 0, -6});
  Settle();
  flyer->StopAiRoutine();
  flyer->State = HumanoidState::Fly;
  h->currentTarget.reset();
  h->ProcessAiBehavior();
  EXPECT_EQ(h->currentTarget.get(), flyer);
  Frames(1);
  ASSERT_TRUE(h->ai->hasDestination());
  EXPECT_LT(glm::distance(h->ai->destination(), flyer->transform().position()), 1.0f);
}

TEST_F(Hurricane, AShockWavePushesOnlyTheOtherTeamWithinReachHarderNearer) {
  Humanoid* source = Spawn(true, {0, 0, 0});
  Humanoid* near = Spawn(false, {0, 0, 3});
  Humanoid* edge = Spawn(false, {6.5f, 0, 0});
  Humanoid* far = Spawn(false, {-9, 0, 0});
  Humanoid* mate = Spawn(true, {-3, 0, 0});
  Settle();
  struct Case {
    Humanoid* h;
    bool pushed;
  };
  const Case cases[] = {{near, true}, {edge, true}, {far, false}, {mate, false}};
  std::vector<float> distances;
  for (const Case& c : cases) distances.push_back(source->DistanceTo(*c.h));
  source->ShockWave();
  EXPECT_FALSE(source->canHitOnFly);
  EXPECT_NE(source->State, HumanoidState::Fall);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.h->gameObject().name() + " at " + std::to_string(distances[i]));
    if (!c.pushed) {
      EXPECT_NE(c.h->State, HumanoidState::Fall);
      continue;
    }
    EXPECT_EQ(c.h->State, HumanoidState::Fall);
    Vec3 away = c.h->transform().position() - source->transform().position();
    away = glm::normalize(away);
    const Vec3 expected = away * 2.0f * (7 - distances[i] / 7);
    const Vec3 v = BoneVelocity(*c.h);
    EXPECT_NEAR(glm::distance(v, expected), 0, 1e-3f);
  }
  // 2 × (7 − d/7): nearer is harder, and even the edge is pushed at about 12.
  EXPECT_GT(glm::length(BoneVelocity(*near)), glm::length(BoneVelocity(*edge)));
  EXPECT_GT(glm::length(BoneVelocity(*edge)), 12.0f);
}

}  // namespace
}  // namespace stickmen_test
