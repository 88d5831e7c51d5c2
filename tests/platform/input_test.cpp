#include "engine/platform/input.h"

#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/scene.h"

using namespace engine;
using Phase = PointerEvent::Phase;

namespace {

struct InputTest : ::testing::Test {
  Scene scene;
  Loop loop{scene};
  Input* input = scene.AddSystem<Input>();
  void Frame() { loop.RunFrame(1.0 / 60.0); }
};

TEST_F(InputTest, PressDragReleaseAcrossFrames) {
  input->Push({Phase::Down, 0, {100, 500}});
  EXPECT_FALSE(input->primary());  // nothing before the frame takes it
  Frame();
  ASSERT_TRUE(input->primary());
  EXPECT_TRUE(input->primary()->pressedThisFrame);

  input->Push({Phase::Move, 0, {100, 450}});
  input->Push({Phase::Move, 0, {110, 400}});
  Frame();
  EXPECT_FALSE(input->primary()->pressedThisFrame);
  EXPECT_EQ(input->primary()->delta, Vec2(10, -100));  // dragged towards the bottom: y falls
  EXPECT_EQ(input->primary()->pressPosition, Vec2(100, 500));

  input->Push({Phase::Up, 0, {110, 400}});
  Frame();
  EXPECT_TRUE(input->primary()->releasedThisFrame);
  EXPECT_FALSE(input->primary()->held);
  Frame();
  EXPECT_FALSE(input->primary());
}

TEST_F(InputTest, FirstFingerStaysPrimaryWhileASecondComesAndGoes) {
  input->Push({Phase::Down, 1, {10, 10}});
  input->Push({Phase::Down, 2, {50, 50}});
  Frame();
  ASSERT_EQ(input->pointers().size(), 2u);
  EXPECT_EQ(input->primary()->id, 1);
  input->Push({Phase::Up, 2, {50, 50}});
  Frame();
  Frame();
  EXPECT_EQ(input->pointers().size(), 1u);
  EXPECT_EQ(input->primary()->id, 1);
}

TEST_F(InputTest, MovesOfAnUnknownPointerAreIgnoredAndCancelReleases) {
  input->Push({Phase::Move, 5, {1, 1}});
  input->Push({Phase::Up, 5, {1, 1}});
  Frame();
  EXPECT_FALSE(input->primary());
  input->Push({Phase::Down, 0, {1, 1}});
  Frame();
  input->CancelAll();
  Frame();
  EXPECT_TRUE(input->primary()->releasedThisFrame);
}

}  // namespace
