// The camera's modes in the shipped game scene: far pose, start-screen glide, the in-game view
// and its lean into a pull, the finish view.
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "game/core/home_base.h"
#include "game/props/food.h"

using namespace camera_test;

namespace {

float Angle(const engine::Quat& a, const engine::Quat& b) {
  return engine::AngleBetween(a, b);
}

TEST_F(GameScene, TheCameraIsAtItsFarPoseAtOnceThenGlidesIntoTheStartScreenPose) {
  Build();
  const engine::Transform& t = camera->transform();
  EXPECT_EQ(t.position(), camera->startPosition);  // before any frame
  EXPECT_LT(Angle(t.rotation(), engine::QuatFromEuler(camera->startRotation)), 0.01f);

  Frames(5);
  camera->StartScreenPosition();
  EXPECT_EQ(t.position(), camera->startPosition);  // the far pose again, at once
  EXPECT_TRUE(camera->isVisionRunning());
  const Vec3 from = t.position();
  Steps(1);
  EXPECT_NEAR(glm::length(t.position() - engine::Lerp(from, camera->startScreenPosition, 0.05f)), 0,
              1e-3f);
  Steps(300);
  EXPECT_NEAR(glm::length(t.position() - camera->startScreenPosition), 0, 0.01f);
  EXPECT_LT(Angle(t.rotation(), engine::QuatFromEuler(camera->startScreenRotation)), 0.1f);
}

TEST_F(GameScene, AReloadWithTheMetaLayerGlidesToTheStartScreen) {
  Build(/*meta=*/1);
  Frames(30);
  core->FoodOnBase(true);  // level 1 needs one item
  core->Reload();
  EXPECT_FALSE(camera->isFinishCam);
  EXPECT_EQ(camera->transform().position(), camera->startPosition);
  Frames(400);
  EXPECT_TRUE(hub->IsOnStartScreen);
  EXPECT_NEAR(glm::length(camera->transform().position() - camera->startScreenPosition), 0, 0.05f);
}

TEST_F(GameScene, FullPullBackLiftsTheViewAndMovesItBack) {
  Build();
  Frames(10);
  ASSERT_TRUE(camera->isVisionRunning());
  engine::Transform& t = camera->transform();
  t.SetPosition({0, 12.7f, -19.2f});
  // No pull: the resting view holds its height and depth.
  Steps(5);
  EXPECT_NEAR(t.position().y, 12.7f, 1e-4f);
  EXPECT_NEAR(t.position().z, -19.2f, 1e-4f);
  // Pulling forward changes nothing either.
  input->isControlling = true;
  input->moveVector = {0, 0, 4};
  Steps(5);
  EXPECT_NEAR(t.position().y, 12.7f, 1e-4f);

  // 10 finger units straight back: a full pull, 15 % of the remaining way per step.
  input->moveVector = {0, 0, -10};
  Steps(1);
  EXPECT_NEAR(t.position().y, 12.7f + 0.15f * 7.3f, 1e-3f);
  EXPECT_NEAR(t.position().z, -19.2f - 0.15f * 5.8f, 1e-3f);
  Steps(9);
  const float left = std::pow(0.85f, 10.0f);
  EXPECT_NEAR(t.position().y, 20 - 7.3f * left, 1e-2f);
  EXPECT_NEAR(t.position().z, -25 + 5.8f * left, 1e-2f);
  Steps(100);
  EXPECT_NEAR(t.position().y, 20, 1e-3f);
  EXPECT_NEAR(t.position().z, -25, 1e-3f);

  // Let go: back down at the resting 2 % per step.
  input->isControlling = false;
  input->moveVector = Vec3(0);
  Steps(1);
  EXPECT_NEAR(t.position().y, 20 - 0.02f * 7.3f, 1e-3f);
}

TEST_F(GameScene, TheInGameViewTurnsToTheFoodTheSpawnerHandsIt) {
  Build();
  ASSERT_GT(FramesUntil([this] { return Level() && Level()->CurrentFood(); }, 120), 0);
  Food* food = Level()->CurrentFood();
  EXPECT_EQ(camera->targetLookAtObject.get(), &food->gameObject());
  Frames(600);
  // Looking at the look point, which lies between the team and the food.
  const engine::Transform& t = camera->transform();
  const Vec3 towards = glm::normalize(camera->lookAtPosition - t.position());
  EXPECT_GT(glm::dot(t.forward(), towards), 0.99f);
}

struct FinishCase {
  const char* name;
  int outcome;  // 0 undecided, 1 win, 2 loss
  bool toOpponentsBase;
};

TEST_F(GameScene, TheFinishViewMovesToTheWinnersBase) {
  const FinishCase cases[] = {{"win", 1, false}, {"loss", 2, true}, {"undecided", 0, false}};
  for (const FinishCase& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    Frames(30);
    if (c.outcome == 1) core->FoodOnBase(true);
    if (c.outcome == 2) core->FoodOnBase(false);
    if (c.outcome == 0) core->LevelFinish(false);
    HomeBase* base = c.toOpponentsBase ? Level()->OpponentHomeBase() : Level()->PlayerHomeBase();
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(camera->isFinishCam);
    EXPECT_EQ(camera->targetLookAtObject.get(), &base->gameObject());
    ASSERT_NE(base->FinishCamPos(), nullptr);
    const Vec3 goal = base->FinishCamPos()->position();
    const float before = glm::length(camera->transform().position() - goal);
    Frames(600);
    EXPECT_LT(glm::length(camera->transform().position() - goal), before * 0.01f);
    // It looks a little above the base.
    const Vec3 look = base->transform().position() + Vec3(0, camera->yFinishCamPosModifier, 0);
    const engine::Transform& t = camera->transform();
    EXPECT_GT(glm::dot(t.forward(), glm::normalize(look - t.position())), 0.999f);
    TearDown();
    std::filesystem::remove_all(dir / "data");  // every case starts from a fresh install
  }
}

TEST_F(GameScene, WithEveryFriendGoneTheLookIsPulledToTheFoodOnly) {
  Build();
  ASSERT_GT(FramesUntil([this] { return Level() && Level()->CurrentFood(); }, 120), 0);
  Frames(60);
  ASSERT_FALSE(Level()->Friends.empty());
  for (auto& f : Level()->Friends) f->currentHp = 0;
  camera->targetLookAtObject.reset();
  camera->TweakLookAtPos();
  const Vec3 food = Level()->CurrentFood()->transform().position();
  EXPECT_NEAR(glm::length(camera->lookAtPosition - food * 0.7f), 0, 1e-4f);
}

TEST_F(GameScene, AfterATakeBackTheViewIsBackOverTheArenaAtOnce) {
  Build(/*meta=*/0, /*needToWin=*/2);
  Frames(120);
  core->FoodOnBase(false);
  Frames(120);
  core->FoodOnBase(false);
  ASSERT_EQ(hub->WhoWin, WhoWin::Opponent);
  Frames(300);  // the finish view has moved to the far end, looking back at their base
  ASSERT_GT(camera->transform().position().z, 0);
  core->StealObject();
  ASSERT_TRUE(hub->IsPlaying);
  const engine::Transform& t = camera->transform();
  EXPECT_NEAR(t.position().y, camera->camPosYMin, 1e-3f);
  EXPECT_NEAR(t.position().z, camera->camPosZMin, 1e-3f);
  // Not a glide back through the arena, turning round and rolling on the way.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    const Vec3 forward = t.rotation() * engine::vec3::forward;
    const Vec3 up = t.rotation() * engine::vec3::up;
    ASSERT_GT(forward.z, 0.5f) << "frame " << i << ": facing the arena from the player's end";
    ASSERT_LT(forward.y, -0.3f) << "frame " << i << ": looking down onto it";
    ASSERT_GT(up.y, 0.7f) << "frame " << i << ": upright";
  }
}

TEST_F(GameScene, APressAloneDoesNotSpeedUpTheLook) {
  Build();
  Frames(60);
  engine::Transform& t = camera->transform();
  const Vec3 at = t.position();
  // The view lags 30 degrees behind where it should look, as between shots.
  const engine::Quat lagging =
      engine::QuatFromEuler(engine::EulerFromQuat(t.rotation()) + Vec3(0, 30, 0));
  auto turnOfOneStep = [&](bool aiming, Vec3 pull) {
    input->isControlling = aiming;
    input->moveVector = pull;
    t.SetPositionAndRotation(at, lagging);
    camera->TweakLookAtPos();
    return Angle(lagging, t.rotation());
  };
  const float resting = turnOfOneStep(false, Vec3(0));
  ASSERT_GT(resting, 0.1f);
  EXPECT_NEAR(turnOfOneStep(true, Vec3(0)), resting, 0.02f * resting)
      << "the press itself turns the view no faster than it was turning";
  EXPECT_GT(turnOfOneStep(true, Vec3(0, 0, -3)), 2 * resting) << "the pull does";
  input->isControlling = false;
  input->moveVector = Vec3(0);
}

}  // namespace
