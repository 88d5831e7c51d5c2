/*
 * Checks that Scene::Destroy merely marks its target, and that the removal happens at the end of a
 * Loop::RunFrame. Until then Ref links stay valid and callbacks still run, though scene queries
 * already pass the target over. Recorder components write their callbacks into a shared log, which
 * shows the order of the teardown.
 */
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "support/recorder.h"

using namespace engine;
using test::Count;
using test::Log;
using test::Recorder;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Target : Component {};

TEST(Destroy, LinksReadEmptyOnlyAfterTheEndOfTheFrame) {
  Scene scene;
  Loop loop(scene);
  GameObject* o = scene.CreateObject("o");
  GameObject* child = scene.CreateObject("child", o);
  Ref<GameObject> objectLink = o;
  Ref<GameObject> childLink = child;
  Ref<Target> componentLink = child->AddComponent<Target>();

  // One call on the parent has to take the child and the child's component along, which empties
  // all three links.
  scene.Destroy(o);
  EXPECT_TRUE(objectLink);  // still there for the rest of the frame
  EXPECT_TRUE(o->isDestroying());
  loop.RunFrame(kFrame);
  EXPECT_FALSE(objectLink);
  EXPECT_FALSE(childLink);
  EXPECT_FALSE(componentLink);
  EXPECT_EQ(componentLink.get(), nullptr);
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Destroy, DelayedDestructionWaitsForScaledTime) {
  Scene scene;
  Loop loop(scene);
  Ref<GameObject> link = scene.CreateObject("o");
  scene.Destroy(link.get(), 0.5f);
  // 29 frames make 0.483 s, short of the delay. Two more make 0.517 s, so the result does not hang
  // on rounding at exactly 30 frames.
  for (int i = 0; i < 29; ++i) loop.RunFrame(kFrame);
  EXPECT_TRUE(link);
  for (int i = 0; i < 2; ++i) loop.RunFrame(kFrame);
  EXPECT_FALSE(link);
}

TEST(Destroy, DestroyingAComponentLeavesItsObject) {
  Log log;  // outlives the scene, which still calls OnDestroy
  Scene scene;
  Loop loop(scene);
  GameObject* o = scene.CreateObject("o");
  auto* r = o->AddComponent<Recorder>(log, "");
  Ref<Recorder> link = r;
  // Takes the component, not its object, so the object must survive without it.
  scene.Destroy(r);
  loop.RunFrame(kFrame);
  EXPECT_FALSE(link);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Count(log, "OnDisable"), 1);
  EXPECT_EQ(Count(log, "OnDestroy"), 1);
  EXPECT_EQ(scene.componentCount(), 0u);
}

TEST(Destroy, WholeSubtreeHearsDisableThenDestroy) {
  Log log;  // outlives the scene, which still calls OnDestroy
  Scene scene;
  Loop loop(scene);
  GameObject* o = scene.CreateObject("o");
  o->AddComponent<Recorder>(log, "parent");
  scene.CreateObject("c", o)->AddComponent<Recorder>(log, "child");
  // Lets the start-up callbacks pass, so that after the clear the log holds just the frame of the
  // destruction.
  loop.RunFrame(kFrame);
  log.clear();
  scene.Destroy(o);
  loop.RunFrame(kFrame);
  // The marked objects still get their full last frame. Then the whole subtree is disabled before
  // the first OnDestroy, so no component is destroyed while another is still enabled.
  EXPECT_EQ(log, (Log{"parent.FixedUpdate", "child.FixedUpdate", "parent.Update", "child.Update",
                      "parent.LateUpdate", "child.LateUpdate", "parent.OnDisable",
                      "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
}

TEST(Destroy, DestroyingTheChildOnlyDetachesIt) {
  Scene scene;
  Loop loop(scene);
  GameObject* o = scene.CreateObject("o");
  GameObject* c = scene.CreateObject("c", o);
  scene.Destroy(c);
  loop.RunFrame(kFrame);
  // The parent's list must drop the child too, or it would keep a pointer to a dead object.
  EXPECT_TRUE(o->children().empty());
  EXPECT_EQ(scene.objectCount(), 1u);
}

TEST(Destroy, QueriesSkipObjectsBeingDestroyed) {
  Scene scene;
  GameObject* o = scene.CreateObject("food");
  o->SetTag("Food");
  o->AddComponent<Target>();
  scene.Destroy(o);
  // No frame has run, so the object still exists and is skipped purely because it is marked.
  EXPECT_EQ(scene.Find("food"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Food"), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Target>(), nullptr);
}

}  // namespace
