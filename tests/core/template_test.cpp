/*
 * Checks building object trees from named factories. A factory is registered with the scene's
 * templates; Instantiate runs it, places the root at the given world pose, under a parent if one
 * is given, and lets Awake run only when the tree is complete.
 */
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

struct Speed : Component {
  float value = 0;
  // -1 is neither the default value nor the one the factory sets, so it shows that Awake has not
  // run.
  float seenInAwake = -1;
  bool childSeen = false;
  // Records what is in place by then: the field and the child, both of which the factory adds
  // after the component.
  void Awake() override {
    seenInAwake = value;
    childSeen = gameObject().FindChild("body") != nullptr;
  }
};

GameObject* BuildRunner(Scene& scene) {
  GameObject* root = scene.CreateObject("Runner");
  auto* s = root->AddComponent<Speed>();
  s->value = 3.5f;  // set after AddComponent, still seen by Awake
  GameObject* body = scene.CreateObject("body", root);
  body->transform().SetLocalPosition({0, 1, 0});
  body->SetTag("Head");
  return root;
}

TEST(Template, AwakeRunsAfterTheFactoryHasSetEveryField) {
  Scene scene;
  scene.templates().Add("Runner", BuildRunner);
  GameObject* r = scene.Instantiate("Runner", {2, 0, 0}, QuatFromEuler({0, 90, 0}));
  ASSERT_NE(r, nullptr);
  auto* s = r->GetComponent<Speed>();
  EXPECT_FLOAT_EQ(s->seenInAwake, 3.5f);
  EXPECT_TRUE(s->childSeen);
  Vec3 body = r->FindChild("body")->transform().position();
  // The body sits one unit above the root, on the axis of the turn, so the 90 degrees do not move
  // it.
  EXPECT_NEAR(body.x, 2, 1e-5f);
  EXPECT_NEAR(body.y, 1, 1e-5f);
}

TEST(Template, EachInstanceIsAFreshTreeUnderTheGivenParent) {
  Scene scene;
  scene.templates().Add("Runner", BuildRunner);
  GameObject* arena = scene.CreateObject("arena");
  arena->transform().SetPosition({0, 0, 10});
  GameObject* a = scene.Instantiate("Runner", {0, 0, 12}, IdentityQuat(), arena);
  GameObject* b = scene.Instantiate("Runner", {0, 0, 14}, IdentityQuat(), arena);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->parent(), arena);
  // World z 12 under an arena at z 10 leaves a local z of 2.
  EXPECT_NEAR(a->transform().localPosition().z, 2, 1e-5f);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Head").size(), 2u);
}

TEST(Template, UnknownNameGivesNoObject) {
  Scene scene;
  EXPECT_EQ(scene.Instantiate("NoSuchArena"), nullptr);
  EXPECT_FALSE(scene.templates().Has("NoSuchArena"));
  EXPECT_EQ(scene.objectCount(), 0u);
}

}  // namespace
