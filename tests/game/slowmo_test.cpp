// The time scale and the physics step, and the small math helpers.
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/camera/slowmo_manager.h"
#include "game/core/math_helper.h"

using game::MathHelper;
using game::SlowmoManager;

namespace {

// The expected step is 0.017 times the scale, so 0.64 gives 0.01088. The negative row follows the
// row for 2, so its result of 1 shows a reset to normal speed and not a scale left as it was.
TEST(Slowmo, ThePhysicsStepFollowsTheTimeScale) {
  engine::Scene scene(1);
  scene.MakeCurrent();
  const struct {
    float asked, scale, step;
  } cases[] = {{1, 1, 0.017f},           {0.1f, 0.1f, 0.0017f}, {0.3f, 0.3f, 0.0051f},
               {0.64f, 0.64f, 0.01088f}, {2, 2, 0.034f},        {-0.5f, 1, 0.017f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    SlowmoManager::ChangeTimeline(c.asked);
    EXPECT_FLOAT_EQ(scene.time().timeScale, c.scale);
    EXPECT_FLOAT_EQ(scene.time().fixedDeltaTime, c.step);
  }
}

TEST(Slowmo, AtTimeScaleZeroNoPhysicsStepRunsAndNoneIsSavedUp) {
  engine::Scene scene(1);
  engine::Loop loop(scene);
  loop.RunFrame(1.0 / 60);
  SlowmoManager::ChangeTimeline(scene, 0);
  EXPECT_EQ(scene.time().fixedDeltaTime, 0);
  // Read after the scale is set to 0, so that steps run by the first frame do not count.
  const auto steps = scene.time().fixedStepCount;
  const double physicsTime = scene.time().fixedTime;
  for (int i = 0; i < 30; ++i) loop.RunFrame(1.0 / 60);
  EXPECT_EQ(scene.time().fixedStepCount, steps);
  EXPECT_EQ(scene.time().fixedTime, physicsTime);
  // Back at normal speed: one frame's worth, not a burst of the half second that stood still.
  SlowmoManager::ChangeTimeline(scene, 1);
  loop.RunFrame(1.0 / 60);
  // A frame of about 0.0167 s is shorter than the 0.017 s step, so one step at most is due; the
  // 0.5 s that stood still would have added about 29.
  EXPECT_LE(scene.time().fixedStepCount - steps, 1);
}

TEST(Slowmo, SignAndEasings) {
  EXPECT_EQ(MathHelper::Sign(-3), -1);
  EXPECT_EQ(MathHelper::Sign(0), 1);
  EXPECT_EQ(MathHelper::Sign(7), 1);
  EXPECT_EQ(MathHelper::Sign(-0.001f), -1.0f);
  EXPECT_EQ(MathHelper::Sign(0.0f), 1.0f);
  // t is held to 0..1, then eased by t * t * (3 - 2 * t): 0.25 gives 0.0625 * 2.5 = 0.15625, or
  // 1.5625 of 10.
  const struct {
    float t, smooth;
  } steps[] = {{0.5f, 5}, {2, 10}, {-1, 0}, {0, 0}, {1, 10}, {0.25f, 1.5625f}};
  for (const auto& c : steps) EXPECT_FLOAT_EQ(MathHelper::SmoothStep(0, 10, c.t), c.smooth) << c.t;
  EXPECT_EQ(MathHelper::Damp(3, 9, 5, 0), 3);
  // A rate of ln 2 over 1 s leaves half the gap, since exp(-ln 2) = 0.5.
  EXPECT_NEAR(MathHelper::Damp(0, 1, std::log(2.0f), 1), 0.5f, 1e-6f);
  EXPECT_NEAR(MathHelper::Damp(0, 1, 1000, 1), 1, 1e-6f);
}

TEST(Slowmo, RandomHelpersDrawSignThenMagnitudeFromTheGivenGenerator) {
  engine::Random random(42), reference(42);
  const auto expect = [&reference] {
    const float sign = reference.Value() >= 0.5f ? 1.0f : -1.0f;
    return sign * reference.Value();
  };
  for (int round = 0; round < 20; ++round) {
    const engine::Vec3 v = MathHelper::RandomVector(random);
    const float x = expect(), y = expect(), z = expect();
    EXPECT_EQ(v, engine::Vec3(x, y, z));
    // Nothing is drawn for y here; a draw more or less would shift every later value of the two
    // generators against each other.
    const engine::Vec3 h = MathHelper::RandomVectorXZ(random);
    const float hx = expect(), hz = expect();
    EXPECT_EQ(h, engine::Vec3(hx, 0, hz));
    EXPECT_EQ(MathHelper::RandomSign(random), reference.Value() >= 0.5f ? 1.0f : -1.0f);
  }
  // The scene's generator is the default: the same seed repeats a run.
  engine::Scene a(9), b(9);
  a.MakeCurrent();
  const engine::Vec3 first = MathHelper::RandomVector();
  b.MakeCurrent();
  EXPECT_EQ(MathHelper::RandomVector(), first);
}

}  // namespace
