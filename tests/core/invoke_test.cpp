/*
 * Queues named calls on a component and runs frames until they fall due. Due times follow the
 * scene's scaled time, so changing timeScale shifts them in real frames. Each queued call adds its
 * label to a shared list, which shows what ran and in what order.
 */
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Caller : Component {};

struct InvokeTest : ::testing::Test {
  Scene scene;
  Loop loop{scene};
  Caller* caller = scene.CreateObject("c")->AddComponent<Caller>();
  std::vector<std::string> calls;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(kFrame);
  }
  // The label is captured by value, so the function can outlive this call; it also uses the
  // fixture, which must still exist when it fires.
  std::function<void()> Note(std::string s) {
    return [this, s] { calls.push_back(s); };
  }
};

TEST_F(InvokeTest, CallsFallDueOnScaledTimeInOrder) {
  caller->Invoke("late", 0.5f, Note("late"));
  caller->Invoke("early", 0.2f, Note("early"));
  EXPECT_TRUE(caller->IsInvoking("late"));
  // 11 frames make 0.183 s, just before the early call; 13 make 0.217 s, just after it.
  Frames(11);
  EXPECT_EQ(calls, (std::vector<std::string>{}));
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"early"}));
  scene.time().timeScale = 0.5f;
  Frames(30);  // 0.25 s scaled: at 0.467, not yet 0.5
  EXPECT_EQ(calls.size(), 1u);
  // 36 frames at half speed add 0.3 s to 0.217 s, which passes 0.5 s.
  Frames(6);
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
  EXPECT_FALSE(caller->IsInvoking("late"));
}

TEST_F(InvokeTest, CancelByNameLeavesTheOthers) {
  caller->Invoke("a", 0.1f, Note("a"));
  caller->Invoke("b", 0.1f, Note("b"));
  caller->Invoke("a", 0.2f, Note("a2"));
  // Removes both calls named "a", including the one due later.
  caller->CancelInvoke("a");
  EXPECT_FALSE(caller->IsInvoking("a"));
  Frames(30);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(InvokeTest, CancelAllStopsEverything) {
  caller->Invoke("a", 0.1f, Note("a"));
  caller->InvokeRepeating("r", 0.0f, 0.1f, Note("r"));
  caller->CancelInvoke();
  Frames(30);
  EXPECT_TRUE(calls.empty());
}

TEST_F(InvokeTest, RepeatingCallsKeepTheirPeriod) {
  caller->InvokeRepeating("r", 0.1f, 0.25f, Note("r"));
  Frames(60);  // calls at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(InvokeTest, ACallCanCancelALaterOneDueInTheSameFrame) {
  // Both calls fall due in the same frame, so a cancellation made by the first must still stop the
  // second.
  caller->Invoke("first", 0.1f, [this] {
    calls.push_back("first");
    caller->CancelInvoke("second");
  });
  caller->Invoke("second", 0.1f, Note("second"));
  Frames(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(InvokeTest, CallsEndWithTheirDestroyedOwner) {
  caller->Invoke("a", 0.5f, Note("a"));
  scene.Destroy(&caller->gameObject());
  Frames(60);
  EXPECT_TRUE(calls.empty());
  // The call must leave the queue along with its owner, not merely be skipped when due.
  EXPECT_EQ(scene.invokes().pendingCount(), 0u);
}

}  // namespace
