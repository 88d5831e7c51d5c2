#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "support/recorder.h"

using engine::GameObject;
using engine::Loop;
using engine::Scene;
using test::Count;
using test::Log;
using test::Recorder;

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

TEST(Lifecycle, FirstFrameRunsCallbacksInEngineOrder) {
  Log log;  // outlives the scene, which still calls OnDestroy
  Scene scene;
  Loop loop(scene);
  scene.CreateObject("a")->AddComponent<Recorder>(log, "");
  EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));  // at once, like any live AddComponent

  loop.RunFrame(0.02);  // one physics step of 0.017 s fits
  EXPECT_EQ(log, (Log{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST(Lifecycle, StartRunsOnceAndOnlyWhileEnabled) {
  Log log;  // outlives the scene, which still calls OnDestroy
  Scene scene;
  Loop loop(scene);
  auto* r = scene.CreateObject("a")->AddComponent<Recorder>(log, "");
  r->SetEnabled(false);
  for (int i = 0; i < 3; ++i) loop.RunFrame(kFrame);
  EXPECT_EQ(Count(log, "Start"), 0);
  EXPECT_EQ(Count(log, "Update"), 0);

  r->SetEnabled(true);
  loop.RunFrame(kFrame);
  r->SetEnabled(false);
  r->SetEnabled(true);
  for (int i = 0; i < 3; ++i) loop.RunFrame(kFrame);
  EXPECT_EQ(Count(log, "Start"), 1);
  EXPECT_EQ(Count(log, "Awake"), 1);
  EXPECT_EQ(Count(log, "OnEnable"), 3);
  EXPECT_EQ(Count(log, "OnDisable"), 2);
  EXPECT_EQ(Count(log, "Update"), 4);
}

TEST(Lifecycle, InactiveObjectWaitsForActivationBeforeAwake) {
  Log log;  // outlives the scene, which still calls OnDestroy
  Scene scene;
  Loop loop(scene);
  auto* parent = scene.CreateObject("parent");
  parent->SetActive(false);
  auto* child = scene.CreateObject("child", parent);
  child->AddComponent<Recorder>(log, "");
  loop.RunFrame(kFrame);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(log.back(), "OnDisable");
}

TEST(Lifecycle, ReparentingUnderInactiveParentDisables) {
  Log log;  // outlives the scene, which still calls OnDestroy
  Scene scene;
  auto* hidden = scene.CreateObject("hidden");
  hidden->SetActive(false);
  auto* o = scene.CreateObject("o");
  o->AddComponent<Recorder>(log, "");
  o->SetParent(hidden);
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_EQ(log.back(), "OnDisable");
  o->SetParent(nullptr);
  EXPECT_EQ(log.back(), "OnEnable");
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : engine::Component {
    Log* log;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      gameObject().AddComponent<Recorder>(*log, "late");
    }
  };
  Log log;  // outlives the scene, which still calls OnDestroy
  Scene scene;
  Loop loop(scene);
  scene.CreateObject("a")->AddComponent<Spawner>()->log = &log;
  loop.RunFrame(kFrame);
  // Awake and OnEnable at once; no Start, Update or LateUpdate before the next frame.
  EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"}));
  loop.RunFrame(kFrame);
  EXPECT_EQ(Count(log, "late.Start"), 1);
  EXPECT_EQ(Count(log, "late.Update"), 1);
}

TEST(Lifecycle, FindsComponentsInChildrenAndParentsHonouringInactive) {
  struct Marker : engine::Component {};
  Scene scene;
  auto* root = scene.CreateObject("root");
  auto* mid = scene.CreateObject("mid", root);
  auto* leaf = scene.CreateObject("leaf", mid);
  auto* m = leaf->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m);
  EXPECT_EQ(mid->GetComponentInParent<Marker>(), nullptr);

  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
  EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Marker>(true), m);
  EXPECT_EQ(root->FindChild("mid/leaf"), leaf);
  EXPECT_EQ(root->FindChild("leaf"), nullptr);
  EXPECT_EQ(root->FindDescendant("leaf"), leaf);
}

TEST(Lifecycle, SingleIsFoundOnceAndRefoundAfterDestruction) {
  struct Hub : engine::Component {};
  Scene scene;
  Loop loop(scene);
  EXPECT_EQ(scene.Single<Hub>(), nullptr);
  auto* first = scene.CreateObject("hub")->AddComponent<Hub>();
  EXPECT_EQ(scene.Single<Hub>(), first);
  scene.Destroy(&first->gameObject());
  loop.RunFrame(kFrame);
  auto* second = scene.CreateObject("hub2")->AddComponent<Hub>();
  EXPECT_EQ(scene.Single<Hub>(), second);
}

namespace {
// A kind with nothing to do per frame, and one derived from it that has.
struct Quiet : engine::Component {};
struct Busy : Quiet {
  int* updates = nullptr;
  int* lateUpdates = nullptr;
  void Update() override { ++*updates; }
  void LateUpdate() override { ++*lateUpdates; }
};
}  // namespace

// Components whose kind has shown it has nothing to do in a pass leave it; that never takes a
// kind along that does have work there, derived, made later, or woken later.
TEST(Lifecycle, PassesKeepEveryKindThatHasWorkInThem) {
  Scene scene;
  Loop loop(scene);
  for (int i = 0; i < 3; ++i) scene.CreateObject("quiet")->AddComponent<Quiet>();
  for (int i = 0; i < 3; ++i) loop.RunFrame(kFrame);
  int updates = 0, lateUpdates = 0;
  auto* early = scene.CreateObject("early")->AddComponent<Busy>();
  early->updates = &updates;
  early->lateUpdates = &lateUpdates;
  GameObject* sleeper = scene.CreateObject("sleeper");
  sleeper->SetActive(false);
  auto* late = sleeper->AddComponent<Busy>();
  late->updates = &updates;
  late->lateUpdates = &lateUpdates;
  for (int i = 0; i < 4; ++i) loop.RunFrame(kFrame);
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(lateUpdates, 4);
  sleeper->SetActive(true);
  scene.CreateObject("quiet")->AddComponent<Quiet>();
  scene.Destroy(early);
  for (int i = 0; i < 4; ++i) loop.RunFrame(kFrame);
  // The early one counted one more frame before it went; the woken one counts from now on.
  EXPECT_EQ(updates, 4 + 1 + 4);
  EXPECT_EQ(lateUpdates, 4 + 1 + 4);
}
