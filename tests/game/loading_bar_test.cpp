/*
 * Checks how raw load progress becomes the bar's fill and the permission to activate the loaded
 * scene. LoadingBar is stepped by hand, one call for each frame. LoadCore is driven by a running
 * scene instead, and reads the progress and grants activation through the callbacks it is given.
 */
#include "game/level/loading_bar.h"

#include <gtest/gtest.h>

using game::LoadingBar;

TEST(LoadingBar, InstantLoadStillTakesAboutNinetyFrames) {
  LoadingBar bar;
  int frames = 0;
  LoadingBar::Result r{};
  // The cap of 1000 frames makes the test fail instead of hang if activation is never allowed.
  do {
    r = bar.Step(0.9f);  // loaded, waiting for activation
    ++frames;
  } while (!r.allowActivation && frames < 1000);
  EXPECT_GE(frames, 88);
  EXPECT_LE(frames, 91);
  r = bar.Step(1.0f);
  EXPECT_TRUE(r.done);
  EXPECT_FLOAT_EQ(r.fill, 1.0f);
}

TEST(LoadingBar, SlowLoadHoldsTheBarAtTheRealProgress) {
  LoadingBar bar;
  for (int i = 0; i < 200; ++i) {
    auto r = bar.Step(0.45f);  // half loaded, normalised 0.5
    ASSERT_LE(r.fill, 0.5f + 1e-6f);
    ASSERT_FALSE(r.allowActivation);
  }
  EXPECT_NEAR(bar.fill(), 0.5f, 1e-6f);
  // Progress never goes back: a lower report does not pull the bar down.
  EXPECT_NEAR(bar.Step(0.1f).fill, 0.5f, 1e-6f);
}

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "game/level/load_core.h"

TEST(LoadCore, FillsTheBarAndLetsTheLoadedSceneTakeOverOnce) {
  engine::Scene scene;
  engine::Loop loop(scene);
  auto* bar = scene.CreateObject("Bar")->AddComponent<engine::Image>();
  auto* core = scene.CreateObject("LoadCore")->AddComponent<game::LoadCore>();
  float loaded = 0.3f;  // the load reports 0.9 when done and held back
  int activations = 0;
  core->loadBar = bar;
  core->progress = [&] { return loaded; };
  core->allowActivation = [&] { ++activations; };

  for (int i = 0; i < 120; ++i) loop.RunFrame(1.0 / 60.0);
  // 0.3 of the 0.9 that counts as loaded is a fill of one third.
  EXPECT_NEAR(bar->fillAmount, 1.0f / 3.0f, 1e-4f);  // held at the real progress
  EXPECT_EQ(activations, 0);

  loaded = 0.9f;
  int frames = 0;
  while (activations == 0 && frames < 200) {
    loop.RunFrame(1.0 / 60.0);
    ++frames;
  }
  EXPECT_EQ(activations, 1);
  EXPECT_GE(bar->fillAmount, 0.89f);
  // Frames after the hand-over must not call the callback again.
  for (int i = 0; i < 10; ++i) loop.RunFrame(1.0 / 60.0);
  EXPECT_EQ(activations, 1);
}
