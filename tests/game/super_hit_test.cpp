// The super hit in the shipped game scene: the charge, the trigger, the lock, the slow-motion
// ramp and its end, also when the level ends or reloads in the middle of it; the finger's part;
// and the strike itself on the small arena.
#include <gtest/gtest.h>

#include <algorithm>

#include "camera_fixture.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/input.h"
#include "engine/ui/ui_system.h"
#include "game/camera/slowmo_manager.h"
#include "level_flow_recorder.h"
#include "stickmen_fixture.h"

using namespace camera_test;

namespace {

struct SuperHit : GameScene {
  Humanoid* shooter = nullptr;
  Humanoid* target = nullptr;
  engine::GameObject* mark = nullptr;

  // A friend loaded in the sling and an opponent standing on the mark.
  void SetUpShot(bool targetIsBoss = false) {
    Build();
    UntilLoaded();
    shooter = Shooter();
    target = SpawnOpponent({4, 0, 3});
    ASSERT_NE(target, nullptr);
    Frames(3);
    target->isBoss = targetIsBoss;  // after its start: only the lock's rule is under test
    mark = Mark(target->transform().position());
  }
  // Charged and released over the target.
  void Release() {
    mark->transform().SetPosition(target->transform().position());
    hub->GainSuperHitValue = hub->SuperGainTimer;
    core->CheckIfThereShouldBeSuperHit();
  }
  // Steps until the camera's sequence ends, recording the time scale of each step.
  std::vector<float> RunSequence(int maxFrames = 4000) {
    std::vector<float> scales;
    for (int i = 0; i < maxFrames && camera->isSlowmoRunning(); ++i) {
      const auto steps = scene->time().fixedStepCount;
      loop->RunFrame(1.0 / 60.0);
      if (scene->time().fixedStepCount != steps) {
        scales.push_back(Scale());
        // The physics step always keeps pace with the time scale.
        EXPECT_FLOAT_EQ(scene->time().fixedDeltaTime, SlowmoManager::fixedDeltaTimeCoeff * Scale());
      }
    }
    return scales;
  }
};

TEST_F(SuperHit, TheRampSlowsToATenthHoldsThreeTenthsAndReturnsToExactlyOne) {
  SetUpShot();
  Release();
  ASSERT_EQ(core->catchedHumanoids.size(), 1u);
  EXPECT_TRUE(shooter->isSlowmoBoy);
  EXPECT_TRUE(camera->isSlowmoCam);
  EXPECT_FALSE(mark->activeSelf());  // the aim mark is hidden
  EXPECT_EQ(hub->GainSuperHitValue, 0);

  const std::vector<float> s = RunSequence();
  ASSERT_FALSE(camera->isSlowmoRunning()) << "the sequence never ended";
  ASSERT_GT(s.size(), 100u);
  // The fly-in slows down steadily to a tenth.
  auto lowest = s.begin();
  while (lowest + 1 < s.end() && *(lowest + 1) <= *lowest) ++lowest;
  EXPECT_NEAR(*lowest, 0.1f, 0.01f);
  EXPECT_NEAR(s.front(), 1.0f, 0.05f);
  // Then the drift speeds up to 0.64 at most, and drops to the 0.3 hold.
  const auto hold = std::find(lowest, s.end(), 0.3f);
  ASSERT_NE(hold, s.end());
  EXPECT_NEAR(*std::max_element(lowest, hold), 0.64f, 0.02f);
  const auto afterHold = std::find_if(hold, s.end(), [](float v) { return v != 0.3f; });
  ASSERT_NE(afterHold, s.end());
  // The climb back starts from almost nothing and rises to 1.
  EXPECT_LT(*afterHold, 0.01f);
  for (auto it = afterHold; it + 1 < s.end() && *(it + 1) < 1; ++it) EXPECT_LE(*it, *(it + 1));
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(scene->time().fixedDeltaTime, 0.017f);
  // The end released the locked opponent.
  EXPECT_TRUE(core->catchedHumanoids.empty());
  EXPECT_FALSE(target->isLocked);
  EXPECT_FALSE(camera->isBackFromSlowmo);
  EXPECT_FALSE(camera->targetLookAtObject);
}

TEST_F(SuperHit, TheLockedOpponentIsHeldInPlaceUntilReleased) {
  SetUpShot();
  Release();
  ASSERT_TRUE(target->isLocked);
  EXPECT_FALSE(target->isAiActive);
  ASSERT_NE(target->ai.get(), nullptr);
  EXPECT_FALSE(target->ai->enabled());
  ASSERT_NE(target->mainRigidbody.get(), nullptr);
  EXPECT_TRUE(target->mainRigidbody->isKinematic());
  // 1.2 m before the mark, on the sling's side.
  const Vec3 sling = PlayerSling()->transform().position();
  EXPECT_LT(glm::length(mark->transform().position() - target->warpPos) - 1.2f, 0.3f);
  EXPECT_LT(glm::length(target->warpPos - sling),
            glm::length(mark->transform().position() - sling));

  Frames(120);  // past the warp, 0.2 s of slowed time later
  ASSERT_TRUE(target->isLocked);
  const Vec3 held = target->transform().position();
  EXPECT_NEAR(held.y, 0, 0.05f);
  EXPECT_LT(glm::length(Vec3(held.x - target->warpPos.x, 0, held.z - target->warpPos.z)), 0.3f);
  Frames(60);
  EXPECT_LT(glm::length(target->transform().position() - held), 0.01f);

  RunSequence();
  EXPECT_FALSE(target->isLocked);
  EXPECT_TRUE(target->isAiActive);
  EXPECT_TRUE(target->ai->enabled());
  EXPECT_FLOAT_EQ(target->ai->speed, target->regularSpeed);
}

TEST_F(SuperHit, TheBossIsNotLockedButTheSlowMotionStarts) {
  SetUpShot(/*targetIsBoss=*/true);
  Release();
  EXPECT_FALSE(target->isLocked);
  ASSERT_EQ(core->catchedHumanoids.size(), 1u);
  EXPECT_TRUE(camera->isSlowmoRunning());
  EXPECT_TRUE(shooter->isSlowmoBoy);
}

TEST_F(SuperHit, WithoutAFullChargeOrAShooterNothingStarts) {
  SetUpShot();
  mark->transform().SetPosition(target->transform().position());
  hub->GainSuperHitValue = hub->SuperGainTimer * 0.99f;
  core->CheckIfThereShouldBeSuperHit();
  EXPECT_FLOAT_EQ(hub->GainSuperHitValue, hub->SuperGainTimer * 0.99f);  // kept as it was
  EXPECT_FALSE(camera->isSlowmoRunning());
  EXPECT_FALSE(target->isLocked);
  // Full, but the mark rests on nobody: no slow motion, and the charge is spent.
  mark->transform().SetPosition({-6, 0, 8});
  hub->GainSuperHitValue = hub->SuperGainTimer;
  core->CheckIfThereShouldBeSuperHit();
  EXPECT_FALSE(camera->isSlowmoRunning());
  EXPECT_TRUE(core->catchedHumanoids.empty());
  EXPECT_EQ(hub->GainSuperHitValue, 0);
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(SuperHit, ADestroyedTargetEndsTheFlyInAtOnce) {
  SetUpShot();
  Release();
  Steps(5);
  ASSERT_TRUE(camera->isSlowmoCam);
  ASSERT_LT(Scale(), 1.0f);
  scene->Destroy(camera->targetLookAtObject.get());
  Frames(1);
  Steps(1);
  EXPECT_FALSE(camera->isSlowmoCam);
  EXPECT_TRUE(camera->isBackFromSlowmo);
  RunSequence();
  EXPECT_FALSE(camera->isSlowmoRunning());
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(target->isLocked);
}

TEST_F(SuperHit, LevelEndAndReloadRestoreNormalSpeedMidSequence) {
  for (int reload = 0; reload < 2; ++reload) {
    SCOPED_TRACE(reload ? "reload" : "level end");
    SetUpShot();
    Release();
    Steps(20);
    ASSERT_LT(Scale(), 0.9f);
    if (reload) {
      core->Reload();
    } else {
      core->FoodOnBase(false);  // level 1 needs one item: the opponents win
      EXPECT_TRUE(camera->isFinishCam);
    }
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(scene->time().fixedDeltaTime, 0.017f);
    EXPECT_FALSE(camera->isSlowmoRunning());
    EXPECT_FALSE(camera->isSlowmoCam);
    Frames(120);
    EXPECT_EQ(Scale(), 1.0f);
    if (reload) {
      EXPECT_FALSE(camera->isBackFromSlowmo);
      EXPECT_TRUE(camera->isVisionRunning());  // play restarted
    }
    TearDown();
    std::filesystem::remove_all(dir / "data");
  }
}

TEST_F(SuperHit, TheChargeFillsOnlyOnOpponentsThatCanFightAndDrains) {
  SetUpShot();
  const float full = hub->SuperGainTimer;
  const struct {
    HumanoidState state;
    bool charges;
  } cases[] = {{HumanoidState::Idle, true},        {HumanoidState::RunningForFood, true},
               {HumanoidState::OnFight, true},     {HumanoidState::RunningWithFood, true},
               {HumanoidState::GettingUp, true},   {HumanoidState::OnStun, true},
               {HumanoidState::isHurricane, true}, {HumanoidState::Fly, false},
               {HumanoidState::Lying, false},      {HumanoidState::Sitting, false},
               {HumanoidState::Fall, false},       {HumanoidState::RunToSlingshot, false}};
  const float dt = 1.0f / 60;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    mark->transform().SetPosition(target->transform().position());
    target->State = c.state;
    hub->GainSuperHitValue = 0.5f;
    core->CheckSuperHitGain();
    EXPECT_NEAR(hub->GainSuperHitValue, c.charges ? 0.5f + dt : 0.5f - dt, 1e-5f);
    EXPECT_EQ(core->catchedHumanoid.size(), c.charges ? 1u : 0u);
  }
  target->State = HumanoidState::Idle;
  // Clamped at both ends.
  hub->GainSuperHitValue = full - 0.001f;
  core->CheckSuperHitGain();
  EXPECT_EQ(hub->GainSuperHitValue, full);
  EXPECT_TRUE(core->hapticPlayed);
  mark->transform().SetPosition({-6, 0, 8});  // off the opponent
  hub->GainSuperHitValue = 0.001f;
  core->CheckSuperHitGain();
  EXPECT_EQ(hub->GainSuperHitValue, 0);
  EXPECT_FALSE(core->hapticPlayed);
  // A dead opponent and a friend under the mark do not charge.
  mark->transform().SetPosition(target->transform().position());
  target->currentHp = 0;
  hub->GainSuperHitValue = 0.5f;
  core->CheckSuperHitGain();
  EXPECT_LT(hub->GainSuperHitValue, 0.5f);
  target->currentHp = 100;
  engine::GameObject* made = scene->Instantiate(kFriendStickmanTemplate, Vec3(-4, 0, 3));
  Humanoid* friendly = made->GetComponent<Humanoid>();
  Frames(2);
  mark->transform().SetPosition(friendly->transform().position());
  hub->GainSuperHitValue = 0.5f;
  core->CheckSuperHitGain();
  EXPECT_LT(hub->GainSuperHitValue, 0.5f);
}

TEST_F(SuperHit, AFullChargeDrainsWithinTheChargeTimeOnceTheMarkMovesAway) {
  SetUpShot();
  mark->transform().SetPosition({-6, 0, 8});
  hub->GainSuperHitValue = hub->SuperGainTimer;
  // One call per frame of 1/60 s.
  int steps = 0;
  for (; steps < 200 && hub->GainSuperHitValue > 0; ++steps) {
    Steps(1);
    core->CheckSuperHitGain();
  }
  EXPECT_EQ(hub->GainSuperHitValue, 0);
  EXPECT_LE(steps, static_cast<int>(hub->SuperGainTimer * 60) + 1);  // 1/60 s per call
}

}  // namespace

namespace {

TEST_F(SuperHit, TheFingerEmptiesTheChargeAtAPressAndItsReleaseStartsTheSuperHitBeforeTheShot) {
  SetUpShot();
  engine::Input* pointer = scene->AddSystem<engine::Input>();
  // The finger reaches the game through the in-game screen's full-screen tap area.
  scene->AddSystem<engine::UiSystem>(*scene)->SetScreenSize({540, 960});
  hub->GainSuperHitValue = 0.7f;
  pointer->Push({engine::PointerEvent::Phase::Down, 0, {270, 500}});
  Frames(1);
  ASSERT_TRUE(input->isControlling);
  EXPECT_EQ(hub->GainSuperHitValue, 0);
  pointer->Push({engine::PointerEvent::Phase::Move, 0, {270, 200}});  // 3 finger units back
  Frames(20);
  EXPECT_NEAR(input->moveVector.z, -3, 1e-4f);
  // The opponent is held on the landing mark the preview keeps.
  target->LockWhileSlowmo();
  target->CancelInvoke("DelayedWarpToPos");
  target->State = HumanoidState::Idle;  // it was on its way to its own sling
  engine::GameObject* landing = ObjectTrajectoryPrediction::Instance()->CurrentTrajectoryMark.get();
  ASSERT_NE(landing, nullptr);
  for (int i = 0; i < 5; ++i) {
    target->transform().SetPosition(landing->transform().position());
    Frames(1);
  }
  EXPECT_GT(hub->GainSuperHitValue, 0);  // the touch input charges while the mark rests on it
  hub->GainSuperHitValue = hub->SuperGainTimer;
  pointer->Push({engine::PointerEvent::Phase::Up, 0, {270, 200}});
  Frames(1);
  EXPECT_TRUE(camera->isSlowmoRunning());
  ASSERT_EQ(core->catchedHumanoids.size(), 1u);
  EXPECT_EQ(core->catchedHumanoids[0].get(), target);
  EXPECT_EQ(shooter->State, HumanoidState::Fly);
  EXPECT_TRUE(shooter->isSlowmoBoy);  // marked while still in the sling, then shot
  Steps(3);
  EXPECT_LT(Scale(), 1.0f);
}

}  // namespace

// --- The strike, on the small arena ---

namespace {

struct Strike : stickmen_test::Arena {
  Slingshot* sling = nullptr;
  test::LevelFlowRecorder* flow = nullptr;
  void SetUp() override {
    Build();
    {
      engine::Scene::ConstructionScope build(*scene);
      engine::GameObject* point = scene->CreateObject("PlayerSlingshot", &level->gameObject());
      point->transform().SetPosition({0, 0, -12});
      sling = BuildSlingshot(*scene, point);
      level->playerSlingshot = sling;
      flow = scene->CreateObject("LevelFlow")->AddComponent<test::LevelFlowRecorder>();
    }
    Bake();
    hub->IsPlaying = true;
  }
  // A friend seated in the sling and a locked opponent in the line of a flat shot.
  void Setup(Humanoid*& flyer, Humanoid*& target) {
    flyer = Spawn(true, {-3, 0, -14});
    ASSERT_GT(FramesUntil([&] { return sling->HasObjectConnected(); }, 60 * 6), 0);
    target = Spawn(false, {0, 0, -8});
    ASSERT_NE(target, nullptr);
    hub->IsPlaying = false;  // the target stands still
    Frames(2);
    target->LockWhileSlowmo();
    ASSERT_TRUE(target->isLocked);
  }
};

TEST_F(Strike, TheShootersHitKillsTheLockedOpponentAndReportsItsBody) {
  Humanoid *flyer = nullptr, *target = nullptr;
  Setup(flyer, target);
  flyer->isSlowmoBoy = true;
  flyer->PushObjectStart(Vec3(0, 1.5f, 9));
  ASSERT_GT(FramesUntil([&] { return !flyer->canHitOnFly; }, 60 * 3), 0);
  EXPECT_FALSE(target->IsAlive());
  EXPECT_FALSE(flyer->isSlowmoBoy);  // the strike is spent
  // The level flow turns the slow motion's camera to it.
  ASSERT_EQ(flow->struck.size(), 1u);
  EXPECT_EQ(flow->struck[0].get(), target->RootSkeletonTransform());
}

TEST_F(Strike, AnOrdinaryFlyerLeavesTheLockedOpponentUnharmed) {
  Humanoid *flyer = nullptr, *target = nullptr;
  Setup(flyer, target);
  const float hp = target->currentHp;
  flyer->PushObjectStart(Vec3(0, 1.5f, 9));
  FramesUntil([&] { return !flyer->canHitOnFly; }, 60 * 3);
  EXPECT_FLOAT_EQ(target->currentHp, hp);
  EXPECT_TRUE(target->isLocked);
  EXPECT_TRUE(flow->struck.empty());
}

}  // namespace
