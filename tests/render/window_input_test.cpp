// SDL events as the engine's pointers, fed as synthetic events (no window needed).
#include <gtest/gtest.h>

#include "engine/platform/window/pointer_mapping.h"
#include "engine/platform/window/window.h"

using namespace engine;
using Phase = PointerEvent::Phase;

namespace {

// Feeds hand-built SDL events to a PointerMapper and checks the pointer events that come back,
// then checks the sleep time of the frame cap. The mapper remembers held pointers from one Map
// call to the next, so each stateful test makes its own mapper and the order of its calls matters.
// The small builders zero an event and fill just the fields a test needs. Every position is
// measured against this one window size, so the expected numbers follow from 540 by 960.
const Vec2 kWindow(540, 960);

// x and y are pixels from the top left with y growing downwards, as SDL gives them. Pass
// SDL_TOUCH_MOUSEID as `which` to build the mouse event SDL makes out of a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Unlike the mouse builders, x and y here are fractions of the window, so a value above 1 lies
// outside it.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. An empty
// list yields a default event, so a failure is reported without reading past the end.
PointerEvent Only(const std::vector<PointerEvent>& events) {
  EXPECT_EQ(events.size(), 1u);
  return events.empty() ? PointerEvent{} : events[0];
}

}  // namespace

TEST(PointerMapping, MouseIsPointerZeroWithYFlippedToTheBottom) {
  PointerMapper m;
  PointerEvent down = Only(m.Map(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60), kWindow));
  EXPECT_EQ(down.phase, Phase::Down);
  EXPECT_EQ(down.id, 0);
  EXPECT_EQ(down.position, Vec2(100, 900)) << "60 px from the top is 900 from the bottom";

  PointerEvent move = Only(m.Map(MouseMove(100, 160), kWindow));
  EXPECT_EQ(move.phase, Phase::Move);
  EXPECT_LT(move.position.y, down.position.y) << "dragging down the screen is a negative y move";

  // The x differs from the last move, 110 against 100, so the position must come from the release
  // itself.
  PointerEvent up = Only(m.Map(MouseButton(SDL_MOUSEBUTTONUP, 110, 160), kWindow));
  EXPECT_EQ(up.phase, Phase::Up);
  EXPECT_EQ(up.position, Vec2(110, 800));
  EXPECT_TRUE(m.Map(MouseMove(0, 0), kWindow).empty()) << "hovering is not a pointer";
}

TEST(PointerMapping, OtherButtonsAndUnmatchedReleasesAreNotPointers) {
  PointerMapper m;
  EXPECT_TRUE(m.Map(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), kWindow).empty());
  EXPECT_TRUE(m.Map(MouseButton(SDL_MOUSEBUTTONUP, 5, 5), kWindow).empty())
      << "a release whose press went to another window";
  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  EXPECT_TRUE(m.Map(other, kWindow).empty());
}

TEST(PointerMapping, TwoTouchesGetIdsFromOneAndSynthesizedMouseIsIgnored) {
  PointerMapper m;
  // 0.25 * 540 = 135 across, and (1 - 0.75) * 960 = 240 up from the bottom.
  PointerEvent a = Only(m.Map(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f), kWindow));
  EXPECT_EQ(a.id, 1);
  EXPECT_EQ(a.position, Vec2(135, 240)) << "fractions of the window, y flipped";
  // SDL also reports the first touch as a mouse press; the touch already stands for it.
  EXPECT_TRUE(
      m.Map(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID), kWindow).empty());
  EXPECT_TRUE(m.Map(MouseMove(140, 700, SDL_TOUCH_MOUSEID), kWindow).empty());

  // SDL's number 12 is lower than 77, yet this finger gets id 2: ids follow the order of arrival.
  PointerEvent b = Only(m.Map(Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f), kWindow));
  EXPECT_EQ(b.id, 2) << "the second finger down";
  PointerEvent bMove = Only(m.Map(Finger(SDL_FINGERMOTION, 12, 0.5f, 0.25f), kWindow));
  EXPECT_EQ(bMove.id, 2);
  EXPECT_EQ(bMove.position, Vec2(270, 720));

  PointerEvent aUp = Only(m.Map(Finger(SDL_FINGERUP, 77, 0.25f, 0.75f), kWindow));
  EXPECT_EQ(aUp.phase, Phase::Up);
  EXPECT_EQ(aUp.id, 1);
  EXPECT_EQ(Only(m.Map(Finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f), kWindow)).id, 1)
      << "a free id is used again while finger 2 stays down";
  EXPECT_TRUE(m.Map(Finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f), kWindow).empty())
      << "a finger never seen going down";
}

TEST(PointerMapping, ResetForgetsHeldPointers) {
  PointerMapper m;
  // Holds a mouse and a finger together, so Reset has to clear both kinds.
  m.Map(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), kWindow);
  m.Map(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), kWindow);
  m.Reset();
  EXPECT_TRUE(m.Map(MouseMove(2, 2), kWindow).empty());
  EXPECT_TRUE(m.Map(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f), kWindow).empty());
  EXPECT_EQ(Only(m.Map(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), kWindow)).phase, Phase::Down);
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(PointerMapping, AHeldMouseThatLeavesTheWindowIsCancelledNotReleased) {
  PointerMapper m;
  EXPECT_TRUE(m.Map(WindowEvent(SDL_WINDOWEVENT_LEAVE), kWindow).empty()) << "nothing held";
  m.Map(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), kWindow);
  m.Map(MouseMove(100, 200), kWindow);
  // The leave event is built without a position, so the result comes from the last move: 960 - 200
  // = 760.
  PointerEvent left = Only(m.Map(WindowEvent(SDL_WINDOWEVENT_LEAVE), kWindow));
  EXPECT_EQ(left.phase, Phase::Cancel);
  EXPECT_EQ(left.id, 0);
  EXPECT_EQ(left.position, Vec2(100, 760)) << "where it was last seen inside";
  // The cancel ended the hold, so moves give nothing until the next press.
  EXPECT_TRUE(m.Map(MouseMove(100, 300), kWindow).empty());
  EXPECT_TRUE(m.Map(MouseButton(SDL_MOUSEBUTTONUP, 100, 300), kWindow).empty())
      << "the release after coming back is not a release of the pull";

  // SDL keeps reporting a held mouse outside the window; the first such move cancels.
  m.Map(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), kWindow);
  // 1200 is below the 960 px window, and no leave event is needed for the cancel.
  EXPECT_EQ(Only(m.Map(MouseMove(100, 1200), kWindow)).phase, Phase::Cancel);
  EXPECT_TRUE(m.Map(MouseButton(SDL_MOUSEBUTTONUP, 100, 1200), kWindow).empty());
}

TEST(PointerMapping, AFingerDraggedOffTheWindowIsCancelled) {
  PointerMapper m;
  m.Map(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), kWindow);
  PointerEvent off = Only(m.Map(Finger(SDL_FINGERMOTION, 7, 0.5f, 1.2f), kWindow));
  EXPECT_EQ(off.phase, Phase::Cancel);
  EXPECT_EQ(off.id, 1);
  // The release is back inside the window and still gives nothing, because the cancel already
  // ended this finger.
  EXPECT_TRUE(m.Map(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), kWindow).empty());
}

TEST(PointerMapping, LosingTheWindowCancelsEverything) {
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED})
    EXPECT_TRUE(PointerMapper::CancelsEverything(WindowEvent(what))) << int(what);
  // Leaving is not in the first group: Map handles it by cancelling the held mouse.
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_MOVED})
    EXPECT_FALSE(PointerMapper::CancelsEverything(WindowEvent(what))) << int(what);
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  EXPECT_TRUE(PointerMapper::CancelsEverything(background));
}

TEST(FramePacing, SleepsTheRestOfTheFrameOnly) {
  // A cap of 50 gives frames of 0.020 s; 0.004 s are used, so 0.016 s remain. The tolerance
  // absorbs floating-point rounding.
  EXPECT_NEAR(FrameCapSleep(10.0, 10.004, 50), 0.016, 1e-9);
  // The frame took 0.5 s of its 0.020 s, so the plain difference would be negative and has to be
  // clamped to 0.
  EXPECT_EQ(FrameCapSleep(10.0, 10.5, 50), 0) << "a late frame never sleeps";
  EXPECT_EQ(FrameCapSleep(10.0, 10.0, 0), 0) << "no cap";
}
