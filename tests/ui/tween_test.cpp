/*
 * Runs tweens as routines on a host component and steps the shared UI scene frame by frame to see
 * where they start, pass and end. Starting a routine already writes the first value, later frames
 * move it, and the handle tells when it has finished. End values are mostly compared exactly,
 * because a tween must land on its target and not merely near it.
 */
#include "engine/ui/tween.h"

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

using namespace engine;

namespace {

// An empty component, there only because routines are started on one.
struct Host : Component {};

struct TweenTest : ::testing::Test, test::UiScene {
  // These initializers use scene and root, which exist by now because the UiScene base is
  // constructed before the members.
  Host* host = scene.CreateObject("Host")->AddComponent<Host>();
  GameObject* panel = Box(root, "Panel", {0.5f, 0.5f}, {0, 0}, {100, 100});

  // Frames until the routine ends (at most `limit`).
  int RunUntilDone(RoutineHandle& h, int limit = 600) {
    // The limit keeps a tween that never ends from hanging the test; the default 600 frames are 10
    // s.
    int frames = 0;
    while (h.IsRunning() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }
};

TEST_F(TweenTest, ScaleStartsAtOnceAndEndsExactlyOnTheEndValue) {
  const Vec3 to{1.1f, 0.7f, 1.3f};
  RoutineHandle h = host->StartRoutine(TweenScale(panel, vec3::zero, to, {0.25f}));
  // No frame has run yet, so the start value must come from StartRoutine itself.
  EXPECT_EQ(panel->transform().localScale(), vec3::zero);
  // Seven frames are 0.117 s, about 47% of 0.25 s, hence the 40 to 60% band below.
  for (int i = 0; i < 7; ++i) Frame();
  const float mid = panel->transform().localScale().x;
  EXPECT_GT(mid, 0.4f * to.x);
  EXPECT_LT(mid, 0.6f * to.x);
  const int rest = RunUntilDone(h);
  EXPECT_GE(7 + rest, 15);  // 0.25 s at 60 frames per second
  EXPECT_LE(7 + rest, 16);
  EXPECT_EQ(panel->transform().localScale(), to);  // bit for bit
}

TEST_F(TweenTest, AnOvershootingEasePassesTheEndAndStillLandsOnIt) {
  // The curve peaks at 1.3 at 0.6 of the time, 0.24 s in, so sampling once a frame is sure to see
  // more than 1.2.
  TweenSettings pop{0.4f, AnimationCurve({{0, 0, 0, 0}, {0.6f, 1.3f, 0, 0}, {1, 1, 0, 0}})};
  RoutineHandle h = host->StartRoutine(TweenScale(panel, vec3::zero, vec3::one, pop));
  float peak = 0;
  while (h.IsRunning()) {
    Frame();
    peak = std::max(peak, panel->transform().localScale().x);
  }
  EXPECT_GT(peak, 1.2f);
  EXPECT_EQ(panel->transform().localScale(), vec3::one);
}

TEST_F(TweenTest, ColourAndAnchoredPositionEndExactly) {
  Image* image = panel->AddComponent<Image>();
  auto* rt = panel->GetComponent<RectTransform>();
  const Vec4 from{0.1f, 0.2f, 0.3f, 1}, to{0.7f, 0.4f, 0.9f, 0.3f};
  RoutineHandle c = host->StartRoutine(TweenColor(image, from, to, {0.3f}));
  RoutineHandle p = host->StartRoutine(TweenAnchoredPosition(rt, {0, -500}, {0.3f, 12.7f}, {0.5f}));
  EXPECT_EQ(image->color, from);
  // Waiting for the 0.5 s move also covers the 0.3 s colour tween, which must be done by then.
  RunUntilDone(p);
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(image->color, to);
  EXPECT_EQ(rt->anchoredPosition, Vec2(0.3f, 12.7f));
}

TEST_F(TweenTest, ClocksFollowTheirTime) {
  scene.time().timeScale = 0;
  GameObject* other = Box(root, "Other", {0.5f, 0.5f}, {0, 0}, {100, 100});
  RoutineHandle scaled = host->StartRoutine(TweenScale(panel, vec3::zero, vec3::one, {0.2f}));
  RoutineHandle real = host->StartRoutine(
      TweenScale(other, vec3::zero, vec3::one, {0.2f, {}, TweenClock::Unscaled}));
  // Only the unscaled tween can finish while timeScale is 0; waiting on the scaled one would run
  // to the limit.
  RunUntilDone(real);
  EXPECT_EQ(other->transform().localScale(), vec3::one);
  EXPECT_TRUE(scaled.IsRunning());  // a paused game holds its tweens
  EXPECT_EQ(panel->transform().localScale(), vec3::zero);

  scene.time().timeScale = 1;
  scene.time().fixedDeltaTime = 0.05f;
  // Targets other, because the scaled tween resumes on panel now that time runs again.
  RoutineHandle fixed = host->StartRoutine(
      TweenScale(other, vec3::zero, vec3::one * 2.0f, {0.2f, {}, TweenClock::FixedStep}));
  int steps = 0;
  while (fixed.IsRunning() && steps < 100) {
    // Each frame lasts exactly one fixed step, so 0.2 s takes 0.2 / 0.05 = 4 frames.
    loop.RunFrame(0.05);
    ++steps;
  }
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(other->transform().localScale(), vec3::one * 2.0f);
}

TEST_F(TweenTest, ZeroDurationJumpsAndADestroyedTargetEndsTheTween) {
  RoutineHandle now = host->StartRoutine(TweenScale(panel, vec3::zero, vec3::one * 3.0f, {0}));
  EXPECT_FALSE(now.IsRunning());
  EXPECT_EQ(panel->transform().localScale(), vec3::one * 3.0f);

  RoutineHandle h = host->StartRoutine(TweenScale(panel, vec3::zero, vec3::one, {1}));
  Frame();
  scene.Destroy(panel);
  Frame();
  Frame();
  EXPECT_FALSE(h.IsRunning());
  // An empty target ends the routine at once, without a frame.
  RoutineHandle none = host->StartRoutine(TweenScale(Ref<GameObject>(), vec3::zero, vec3::one));
  EXPECT_FALSE(none.IsRunning());
}

}  // namespace
