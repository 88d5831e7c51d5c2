#include "engine/core/loop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene.h"

using namespace engine;

namespace {

struct StepCounter : SceneSystem {
  std::vector<float> steps;
  void PhysicsStep(float length) override { steps.push_back(length); }
};

// Draws random numbers each frame and from a routine, as game code does.
struct Dice : Component {
  std::vector<float>* out = nullptr;
  void Update() override { out->push_back(random().Range(0.0f, 10.0f)); }
  void Start() override { StartRoutine(Roll()); }
  Routine Roll() {
    for (;;) {
      co_await WaitForSeconds{random().Range(0.1f, 0.3f)};
      out->push_back(static_cast<float>(random().RangeInclusive(1, 6)));
      out->push_back(static_cast<float>(time().frameCount));
    }
  }
};

std::vector<float> RunHeadless(std::uint64_t seed, int frames) {
  Scene scene(seed);
  Loop loop(scene);
  std::vector<float> out;
  for (int i = 0; i < 3; ++i) scene.CreateObject("d")->AddComponent<Dice>()->out = &out;
  for (int i = 0; i < frames; ++i) loop.RunFrame(1.0 / 60.0);
  out.push_back(static_cast<float>(scene.time().frameCount));
  out.push_back(static_cast<float>(scene.time().fixedStepCount));
  return out;
}

TEST(Loop, SameSeedRepeatsExactlyAndAnotherSeedDoesNot) {
  auto a = RunHeadless(42, 300);
  auto b = RunHeadless(42, 300);
  auto c = RunHeadless(43, 300);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_GT(a.size(), 900u);
}

TEST(Loop, StallRunsAHandfulOfStepsNotHundreds) {
  Scene scene;
  Loop loop(scene);
  auto* counter = scene.AddSystem<StepCounter>();
  loop.RunFrame(5.0);  // a five-second hitch
  EXPECT_LE(counter->steps.size(), 6u);
  EXPECT_FLOAT_EQ(scene.time().unscaledDeltaTime, scene.time().maximumDeltaTime);
}

TEST(Loop, TimeScaleZeroRunsNoPhysicsStep) {
  Scene scene;
  Loop loop(scene);
  auto* counter = scene.AddSystem<StepCounter>();
  scene.time().timeScale = 0;
  scene.time().fixedDeltaTime = 0;
  for (int i = 0; i < 60; ++i) loop.RunFrame(1.0 / 60.0);
  EXPECT_TRUE(counter->steps.empty());
  EXPECT_EQ(scene.time().time, 0.0);
  EXPECT_GT(scene.time().unscaledTime, 0.99);
}

TEST(Loop, StepLengthChangeTakesEffectAtTheNextStep) {
  struct Slowmo : Component {
    void FixedUpdate() override {
      // Slow motion begins inside a step: this step keeps its length.
      if (time().fixedStepCount == 2) {
        scene().time().timeScale = 0.2f;
        scene().time().fixedDeltaTime = 0.017f * 0.2f;
      }
    }
  };
  Scene scene;
  Loop loop(scene);
  auto* counter = scene.AddSystem<StepCounter>();
  scene.CreateObject("s")->AddComponent<Slowmo>();
  for (int i = 0; i < 10; ++i) loop.RunFrame(1.0 / 60.0);
  ASSERT_GE(counter->steps.size(), 4u);
  EXPECT_FLOAT_EQ(counter->steps[1], 0.017f);
  EXPECT_FLOAT_EQ(counter->steps[2], 0.0034f);
  // In slow motion steps still come at about one per real frame.
  EXPECT_GE(counter->steps.size(), 8u);
}

// A slow motion that sets in during a step slows the rest of that frame as well: the frame's
// remaining time is not worked off in the new, short steps all at once.
TEST(Loop, SlowMotionSetInDuringAStepDoesNotBurstIntoManySteps) {
  struct Slowmo : Component {
    void FixedUpdate() override {
      if (time().fixedStepCount != 1) return;
      scene().time().timeScale = 0.05f;
      scene().time().fixedDeltaTime = 0.017f * 0.05f;
    }
  };
  Scene scene;
  Loop loop(scene);
  auto* counter = scene.AddSystem<StepCounter>();
  scene.CreateObject("s")->AddComponent<Slowmo>();
  std::size_t mostInAFrame = 0;
  for (int i = 0; i < 120; ++i) {
    const std::size_t before = counter->steps.size();
    loop.RunFrame(1.0 / 60.0);
    mostInAFrame = std::max(mostInAFrame, counter->steps.size() - before);
  }
  EXPECT_LE(mostInAFrame, 2u);
  // Slow motion still steps about once per real frame.
  EXPECT_GE(counter->steps.size(), 110u);
  EXPECT_LE(counter->steps.size(), 125u);
}

TEST(Loop, DeltaTimeReadsTheStepLengthInsideFixedUpdate) {
  struct Probe : Component {
    float seen = -1;
    void FixedUpdate() override { seen = time().deltaTime; }
  };
  Scene scene;
  Loop loop(scene);
  auto* p = scene.CreateObject("p")->AddComponent<Probe>();
  loop.RunFrame(0.02);
  EXPECT_FLOAT_EQ(p->seen, 0.017f);
  EXPECT_FLOAT_EQ(scene.time().deltaTime, 0.02f);
}

}  // namespace

namespace {

// Makes helper systems the first time it draws, as the renderer's settings are made on first
// use.
struct MakesSystems : SceneSystem {
  explicit MakesSystems(Scene& scene) : scene_(scene) {}
  struct Helper : SceneSystem {
    int draws = 0;
    void Draw() override { ++draws; }
  };
  void Draw() override {
    // Enough of them that the system list must move.
    if (made.empty())
      for (int i = 0; i < 16; ++i) made.push_back(scene_.AddSystem<Helper>());
  }
  Scene& scene_;
  std::vector<Helper*> made;
};

TEST(Loop, ASystemMadeWhileTheSystemsRunJoinsFromTheNextPass) {
  Scene scene;
  Loop loop(scene);
  auto* maker = scene.AddSystem<MakesSystems>(scene);
  auto* after = scene.AddSystem<MakesSystems::Helper>();  // runs after the maker in each pass
  loop.RunFrame(1.0 / 60.0, /*draw=*/true);
  EXPECT_EQ(after->draws, 1);
  ASSERT_EQ(maker->made.size(), 16u);
  EXPECT_EQ(maker->made.back()->draws, 0);
  loop.RunFrame(1.0 / 60.0, /*draw=*/true);
  for (const auto* helper : maker->made) EXPECT_EQ(helper->draws, 1);
}

}  // namespace
