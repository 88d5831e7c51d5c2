/*
 * Checks when coroutines owned by a component start, wait, nest and stop. Host offers routines
 * that mostly write to its log; a test starts one, drives the loop with Frames and compares the
 * log with the expected order. StartRoutine runs a routine up to its first wait before it returns,
 * so entries can be there before any frame has run. Handles tell afterwards whether a routine is
 * still going.
 */
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Host : Component {
  std::vector<std::string> log;
  // RestartRoutine stops the routine this handle names and puts the new one here; StopsItself
  // stops itself through it.
  RoutineHandle slot;

  // The name is taken by value so that the coroutine keeps its own copy; a reference to the
  // caller's temporary would dangle after the first wait.
  Routine Ticker(std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
      log.push_back(name + std::to_string(i));
      co_await NextFrame{};
    }
    log.push_back(name + " done");
  }
  Routine Wait(float seconds, bool realtime) {
    if (realtime) {
      co_await WaitForSecondsRealtime{seconds};
    } else {
      co_await WaitForSeconds{seconds};
    }
    log.push_back("woke");
  }
  // It has no end of its own, so the counter it points to must stay valid for as long as frames
  // are run.
  Routine FixedCounter(int* steps) {
    for (;;) {
      co_await NextFixedStep{};
      ++*steps;
    }
  }
  Routine Inner() {
    log.push_back("inner start");
    co_await NextFrame{};
    log.push_back("inner end");
  }
  Routine Outer() {
    log.push_back("outer start");
    co_await Inner();
    log.push_back("outer end");
  }
  // `depth` routines inside each other; the innermost waits `frames` frames (0: none).
  Routine Nest(int depth, int frames) {
    log.push_back("in " + std::to_string(depth));
    if (depth > 1) {
      co_await Nest(depth - 1, frames);
    } else {
      for (int i = 0; i < frames; ++i) co_await NextFrame{};
    }
    log.push_back("out " + std::to_string(depth));
  }
  Routine Chain() {
    for (int i = 0; i < 3; ++i) co_await Nest(1, 0);
    log.push_back("chain done");
    co_await NextFrame{};
    log.push_back("chain after");
  }
  // The caller must store the handle in slot before the next frame. That works because the first
  // wait comes before the Stop, which gives StartRoutine time to return.
  Routine StopsItself() {
    log.push_back("before");
    co_await NextFrame{};
    slot.Stop();
    log.push_back("stopped");  // runs on to the next wait
    co_await NextFrame{};
    log.push_back("after");  // never reached
  }
};

// Members are built in the order written: the loop needs the scene, and the host is created inside
// it. They are destroyed in reverse, so the scene outlives the loop. Each test gets a new set.
struct Fixture : ::testing::Test {
  Scene scene;
  Loop loop{scene};
  Host* host = scene.CreateObject("host")->AddComponent<Host>();
  void Frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) loop.RunFrame(dt);
  }
};

using RoutineTest = Fixture;

TEST_F(RoutineTest, RunsAtOnceToFirstWaitThenOncePerFrame) {
  RoutineHandle h = host->StartRoutine(host->Ticker("t", 2));
  EXPECT_EQ(host->log, (std::vector<std::string>{"t0"}));
  EXPECT_TRUE(h.IsRunning());
  Frames(1);
  Frames(1);
  EXPECT_EQ(host->log, (std::vector<std::string>{"t0", "t1", "t done"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, RestartStopsThePredecessor) {
  host->RestartRoutine(host->slot, host->Ticker("a", 5));
  Frames(1);
  host->RestartRoutine(host->slot, host->Ticker("b", 5));
  Frames(2);
  // a0 is logged on starting and a1 in the first frame. The restart ends a before a2 and logs b0
  // at once; two more frames give b1 and b2.
  EXPECT_EQ(host->log, (std::vector<std::string>{"a0", "a1", "b0", "b1", "b2"}));
}

TEST_F(RoutineTest, StartingWithoutRestartKeepsBothRunning) {
  host->StartRoutine(host->Ticker("a", 2));
  host->StartRoutine(host->Ticker("b", 2));
  Frames(2);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "a done"), 1);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "b done"), 1);
}

TEST_F(RoutineTest, ScaledWaitStretchesWithTimeScaleRealtimeDoesNot) {
  scene.time().timeScale = 0.5f;
  host->StartRoutine(host->Wait(1.0f, false));
  Frames(100);  // 1.67 s real, 0.83 s scaled
  EXPECT_TRUE(host->log.empty());
  Frames(25);  // past 2 s real = 1 s scaled
  EXPECT_EQ(host->log.size(), 1u);

  host->log.clear();
  host->StartRoutine(host->Wait(1.0f, true));
  // 59 frames are 0.983 s, just short of the wait, and two more make 1.017 s. The time scale is
  // still 0.5, so a scaled wait would have needed twice as long.
  Frames(59);
  EXPECT_TRUE(host->log.empty());
  Frames(2);
  EXPECT_EQ(host->log.size(), 1u);
}

TEST_F(RoutineTest, ScaledWaitNeverEndsAtTimeScaleZero) {
  scene.time().timeScale = 0;
  scene.time().fixedDeltaTime = 0;
  host->StartRoutine(host->Wait(0.1f, false));
  // Two real seconds pass, but scaled time stands still and the 0.1 s wait never gets nearer to
  // its end.
  Frames(120);
  EXPECT_TRUE(host->log.empty());
}

TEST_F(RoutineTest, NextFixedStepResumesOncePerPhysicsStep) {
  int steps = 0;
  host->StartRoutine(host->FixedCounter(&steps));
  const auto before = scene.time().fixedStepCount;
  Frames(120);
  EXPECT_EQ(steps, scene.time().fixedStepCount - before);
  EXPECT_GT(steps, 110);  // 2 s at 0.017 s per step: 117 steps
  EXPECT_LT(steps, 120);  // some frames carry no step
}

TEST_F(RoutineTest, RoutineEndsWithItsDestroyedOwner) {
  RoutineHandle h = host->StartRoutine(host->Ticker("t", 100));
  Frames(3);
  scene.Destroy(&host->gameObject());
  // The host goes with its object in this frame, so only the handle and the scene are used from
  // here on.
  Frames(1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(scene.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheOwnerEndsItsRoutines) {
  RoutineHandle h = host->StartRoutine(host->Ticker("t", 100));
  host->SetEnabled(false);
  // The routine ends with the call itself, with no frame in between. Enabling the host again does
  // not bring it back, so the log stays at t0.
  EXPECT_FALSE(h.IsRunning());
  host->SetEnabled(true);
  Frames(3);
  EXPECT_EQ(host->log, (std::vector<std::string>{"t0"}));

  // A disabled component starts nothing.
  host->SetEnabled(false);
  // The refused routine does not even run to its first wait: x0 is missing from the log, which
  // keeps its one entry.
  EXPECT_FALSE(host->StartRoutine(host->Ticker("x", 1)).IsRunning());
  EXPECT_EQ(host->log.size(), 1u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCaller) {
  host->StartRoutine(host->Outer());
  Frames(2);
  EXPECT_EQ(host->log,
            (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, NestedRoutinesHandOverInBothDirectionsWithinOneResume) {
  const std::vector<std::string> nest = {"in 3", "in 2", "in 1", "out 1", "out 2", "out 3"};
  // Without a wait anywhere the whole nest runs when it is started.
  host->StartRoutine(host->Nest(3, 0));
  EXPECT_EQ(host->log, nest);
  EXPECT_EQ(scene.routines().runningCount(), 0u);

  // A wait at the bottom suspends every level; the way back out runs in one frame.
  host->log.clear();
  host->StartRoutine(host->Nest(3, 2));
  EXPECT_EQ(host->log, (std::vector<std::string>{"in 3", "in 2", "in 1"}));
  // The innermost routine has two waits. The first frame only takes it from one to the other and
  // logs nothing; the second ends it, and all three levels finish in that frame.
  Frames(1);
  EXPECT_EQ(host->log.size(), 3u);
  Frames(1);
  EXPECT_EQ(host->log, nest);

  // Several nested routines in a row, none waiting, then a wait of the caller's own.
  host->log.clear();
  host->StartRoutine(host->Chain());
  EXPECT_EQ(host->log, (std::vector<std::string>{"in 1", "out 1", "in 1", "out 1", "in 1", "out 1",
                                                 "chain done"}));
  Frames(1);
  EXPECT_EQ(host->log.back(), "chain after");
}

TEST_F(RoutineTest, RoutineCanStopItsOwnHandle) {
  host->slot = host->StartRoutine(host->StopsItself());
  // Stopping through slot must also show in a copy of the handle.
  RoutineHandle copy = host->slot;
  Frames(1);
  EXPECT_FALSE(copy.IsRunning());
  Frames(3);
  EXPECT_EQ(host->log, (std::vector<std::string>{"before", "stopped"}));
  EXPECT_EQ(scene.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, RoutineCanStartAndStopOthers) {
  struct Boss : Component {
    RoutineHandle child;
    int ticks = 0;
    Routine Child() {
      for (;;) {
        ++ticks;
        co_await NextFrame{};
      }
    }
    Routine Parent() {
      child = StartRoutine(Child());
      co_await NextFrame{};
      co_await NextFrame{};
      child.Stop();
    }
  };
  auto* boss = scene.CreateObject("boss")->AddComponent<Boss>();
  boss->StartRoutine(boss->Parent());
  Frames(10);
  EXPECT_FALSE(boss->child.IsRunning());
  // The child ticks once on starting and once in the first frame. In the second frame the parent
  // stops it, either before or after its third tick, so 2 and 3 are both right.
  EXPECT_LE(boss->ticks, 3);
  EXPECT_GE(boss->ticks, 2);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  struct Probe : Component {
    std::vector<std::string> log;
    void LateUpdate() override { log.push_back("late"); }
    Routine AtEnd() {
      co_await EndOfFrame{};
      log.push_back("end");
    }
  };
  auto* p = scene.CreateObject("p")->AddComponent<Probe>();
  // This frame's own "late" entry is cleared below, so that the log holds just the frame under
  // test.
  Frames(1);  // started
  p->log.clear();
  // Started between frames, it waits at once; the next frame must run LateUpdate before resuming
  // it.
  p->StartRoutine(p->AtEnd());
  Frames(1);
  EXPECT_EQ(p->log, (std::vector<std::string>{"late", "end"}));
}

}  // namespace
