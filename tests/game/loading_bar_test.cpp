#include "game/core/loading_bar.h"

#include <gtest/gtest.h>

using game::LoadingBar;

TEST(LoadingBar, InstantLoadStillTakesAboutNinetyFrames) {
  LoadingBar bar;
  int frames = 0;
  LoadingBar::Result r{};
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
