/*
 * Drives the input system with queued pointer events and checks what each frame makes of them.
 * Push only queues; Loop::RunFrame applies the queue, after which pointers(), primary(), events()
 * and gesture() describe that frame. A pointer that ends stays readable for that one frame, marked
 * released or cancelled, and is gone the next. Gestures are told apart by serial, since ids may be
 * reused.
 */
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
  // Both moves fall in one frame, so the delta spans them: from (100, 500) to (110, 400).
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
  // The frame before reported the second finger's release; this one removes the pointer.
  Frame();
  EXPECT_EQ(input->pointers().size(), 1u);
  EXPECT_EQ(input->primary()->id, 1);
}

TEST_F(InputTest, MovesOfAnUnknownPointerAreIgnoredAndACancelIsNoRelease) {
  // Neither event has a Down before it, so no pointer may come into being.
  input->Push({Phase::Move, 5, {1, 1}});
  input->Push({Phase::Up, 5, {1, 1}});
  Frame();
  EXPECT_FALSE(input->primary());
  input->Push({Phase::Down, 0, {1, 1}});
  input->Push({Phase::Move, 0, {1, 40}});
  Frame();
  input->CancelAll();
  Frame();
  ASSERT_TRUE(input->primary());
  EXPECT_TRUE(input->primary()->cancelledThisFrame);
  EXPECT_FALSE(input->primary()->releasedThisFrame) << "what it started must not act on it";
  EXPECT_FALSE(input->primary()->held);
  // A cancel keeps the last position the pointer was moved to.
  EXPECT_EQ(input->primary()->position, Vec2(1, 40));
  // The gesture is over: a late release of it changes nothing.
  input->Push({Phase::Up, 0, {1, 80}});
  Frame();
  EXPECT_FALSE(input->primary());
}

TEST_F(InputTest, CancelAllAlsoCancelsAPressStillQueued) {
  // The window loses focus between a press and the frame that would apply it.
  input->Push({Phase::Down, 1, {10, 10}});
  input->Push({Phase::Down, 2, {20, 20}});
  input->Push({Phase::Up, 2, {20, 20}});
  // Finger 2 has already gone down and up in the queue, so the cancel finds only finger 1 to end.
  // Throwing the queue away instead would lose finger 2's release.
  input->CancelAll();
  Frame();
  ASSERT_EQ(input->pointers().size(), 2u);
  EXPECT_TRUE(input->pointers()[0].cancelledThisFrame);
  EXPECT_TRUE(input->pointers()[1].releasedThisFrame) << "released before the cancel";
  EXPECT_FALSE(input->pointers()[1].cancelledThisFrame);
  Frame();
  EXPECT_TRUE(input->pointers().empty()) << "no pointer is left held with its end dropped";
}

TEST_F(InputTest, AnIdUsedAgainInTheFrameItEndsKeepsBothGestures) {
  // Finger 1 pulls, finger 2 rests; finger 1 lifts and a new finger lands with its free id.
  input->Push({Phase::Down, 1, {10, 500}});
  input->Push({Phase::Down, 2, {300, 300}});
  Frame();
  // Saved because id 1 is about to belong to another finger, while the serial stays with this
  // gesture.
  const unsigned pulling = input->primary()->serial;
  input->Push({Phase::Up, 1, {10, 200}});
  input->Push({Phase::Down, 1, {400, 400}});
  Frame();
  // The ended gesture of id 1, finger 2 still resting, and the new gesture of id 1.
  ASSERT_EQ(input->pointers().size(), 3u);
  const Pointer* old = input->gesture(pulling);
  ASSERT_NE(old, nullptr);
  EXPECT_TRUE(old->releasedThisFrame) << "the pulling finger's release is not lost";
  EXPECT_EQ(old->position, Vec2(10, 200));
  EXPECT_EQ(input->primary()->serial, pulling) << "the primary reports its own end";
  const Pointer& fresh = input->pointers().back();
  EXPECT_EQ(fresh.id, 1);
  EXPECT_NE(fresh.serial, pulling);
  EXPECT_TRUE(fresh.pressedThisFrame && fresh.held);
  // The ended gesture was primary for its last frame; now finger 2 takes over, as it landed before
  // the new id 1.
  Frame();
  EXPECT_EQ(input->primary()->id, 2) << "then the earliest finger still down";
  EXPECT_EQ(input->gesture(pulling), nullptr);
}

TEST_F(InputTest, ASecondDownWithoutAnEndCancelsTheFirstGesture) {
  input->Push({Phase::Down, 0, {10, 10}});
  Frame();
  const unsigned first = input->primary()->serial;
  input->Push({Phase::Down, 0, {50, 50}});
  Frame();
  // A Cancel goes in ahead of the second Down, so a reader of events() sees the first gesture end
  // before its id starts again.
  ASSERT_EQ(input->events().size(), 2u);
  EXPECT_EQ(input->events()[0].phase, Phase::Cancel);
  EXPECT_EQ(input->events()[1].phase, Phase::Down);
  ASSERT_NE(input->gesture(first), nullptr);
  EXPECT_TRUE(input->gesture(first)->cancelledThisFrame);
  EXPECT_FALSE(input->gesture(first)->releasedThisFrame);
  EXPECT_TRUE(input->pointers().back().pressedThisFrame);
}

}  // namespace
