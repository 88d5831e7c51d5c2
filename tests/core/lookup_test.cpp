// GetComponent and FindObjectsOfType keep their answers between calls; every change that can
// alter an answer must be seen by the next call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/loop.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Box and Ball derive from Shape, so asking for Shape must find either. Marker is never added to
// an object, so a search for it must come back empty.
struct Shape : Component {};
struct Box : Shape {};
struct Ball : Shape {};
struct Marker : Component {};
// Not a Component itself, so a search for it has to go by the object's real type. The virtual
// functions also make the dynamic_cast from Named back to Sign possible.
struct Named {
  virtual ~Named() = default;
  virtual std::string label() const = 0;
};
struct Sign : Component, Named {
  std::string label() const override { return "sign"; }
};

// The same questions are asked before and after each change, so an answer kept too long, a null
// one included, fails the test.
TEST(Lookup, GetComponentSeesComponentsComeAndGo) {
  Scene scene;
  Loop loop(scene);
  GameObject* o = scene.CreateObject("o");
  EXPECT_EQ(o->GetComponent<Shape>(), nullptr);  // the empty answer is kept too
  auto* ball = o->AddComponent<Ball>();
  EXPECT_EQ(o->GetComponent<Shape>(), ball);
  EXPECT_EQ(o->GetComponent<Box>(), nullptr);
  auto* box = o->AddComponent<Box>();
  EXPECT_EQ(o->GetComponent<Shape>(), ball);  // the first in order still
  EXPECT_EQ(o->GetComponent<Box>(), box);

  scene.Destroy(ball);  // at once: no longer found, though it lives to the frame's end
  EXPECT_EQ(o->GetComponent<Shape>(), box);
  EXPECT_EQ(o->GetComponent<Ball>(), nullptr);
  // The ball is really gone after this frame; the answer already given without it must stay the
  // same.
  loop.RunFrame(kFrame);
  EXPECT_EQ(o->GetComponent<Shape>(), box);

  scene.Destroy(box, 0.1f);  // delayed: found until it goes
  EXPECT_EQ(o->GetComponent<Box>(), box);
  // Ten frames of 1/60 s make about 0.167 s, past the 0.1 s delay.
  for (int i = 0; i < 10; ++i) loop.RunFrame(kFrame);
  EXPECT_EQ(o->GetComponent<Box>(), nullptr);
  EXPECT_EQ(o->GetComponent<Shape>(), nullptr);

  auto* sign = o->AddComponent<Sign>();
  Named* named = o->GetComponent<Named>();  // an interface the component implements
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->label(), "sign");
  EXPECT_EQ(dynamic_cast<Sign*>(named), sign);
  EXPECT_EQ(o->GetComponent<const Sign>(), sign);
}

TEST(Lookup, FindObjectsOfTypeFollowsEveryChangeOfState) {
  Scene scene;
  Loop loop(scene);
  GameObject* parent = scene.CreateObject("parent");
  GameObject* a = scene.CreateObject("a", parent);
  GameObject* b = scene.CreateObject("b");
  GameObject* c = scene.CreateObject("c");
  auto* boxA = a->AddComponent<Box>();
  auto* ballB = b->AddComponent<Ball>();
  auto* boxC = c->AddComponent<Box>();
  // From here on boxC counts only when inactive objects are included.
  c->SetActive(false);
  const auto shapes = [&](bool includeInactive) {
    return scene.FindObjectsOfType<Shape>(includeInactive);
  };
  using Found = std::vector<Shape*>;
  EXPECT_EQ(shapes(false), (Found{boxA, ballB}));

  // Each step changes what is found; the expected answers follow it.
  struct Step {
    const char* what;
    // The changes build on each other: a, switched off through its parent, becomes active again by
    // moving under b. The order of the steps therefore matters.
    std::function<void()> change;
    Found active;
    Found all;
  };
  const std::vector<Step> steps = {
      {"component disabled", [&] { boxA->SetEnabled(false); }, {ballB}, {boxA, ballB, boxC}},
      {"component enabled", [&] { boxA->SetEnabled(true); }, {boxA, ballB}, {boxA, ballB, boxC}},
      {"parent deactivated", [&] { parent->SetActive(false); }, {ballB}, {boxA, ballB, boxC}},
      {"moved under an active parent",
       [&] { a->SetParent(b); },
       {boxA, ballB},
       {boxA, ballB, boxC}},
      {"object activated", [&] { c->SetActive(true); }, {boxA, ballB, boxC}, {boxA, ballB, boxC}},
      {"component destroyed", [&] { scene.Destroy(ballB); }, {boxA, boxC}, {boxA, boxC}},
      {"object destroyed", [&] { scene.Destroy(a); }, {boxC}, {boxC}},
  };
  // Both lists are read right after the change and again after a frame, so neither the change
  // itself nor the frame's clean-up may leave an old answer behind. The reads of one step also
  // fill the answers that the next change must replace.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(shapes(false), step.active);
    EXPECT_EQ(shapes(true), step.all);
    loop.RunFrame(kFrame);
    EXPECT_EQ(shapes(false), step.active);
    EXPECT_EQ(shapes(true), step.all);
  }
  // The last search gave only boxC, so the new box shows up only if adding a component refreshes
  // the kept answer.
  auto* boxD = c->AddComponent<Box>();
  EXPECT_EQ(shapes(false), (Found{boxC, boxD}));
  EXPECT_EQ(scene.FindObjectOfType<Box>(), boxC);
  EXPECT_EQ(scene.FindObjectOfType<Ball>(), nullptr);
  EXPECT_EQ(scene.FindObjectsOfType<Marker>(), std::vector<Marker*>{});
}

}  // namespace
