// A food item's phases: growing in, loose under a speed cap, carried, delivered, and the fall
// into the kill volume.
#include "game/props/food.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/rigidbody.h"
#include "game/content/food_templates.h"
#include "game/content/level_parts.h"
#include "game/level/humanoid_portal.h"
#include "game/level/spawner.h"
#include "game/props/food_carrier.h"
#include "small_level.h"

using namespace game;
using engine::RigidbodyConstraints;

namespace {

struct FoodPhases : test::SmallLevel {
  engine::Template apple;

  void SetUp() override {
    SmallLevel::SetUp();
    FoodDescription d;
    d.name = "Food_Apple";
    d.size = engine::Vec3(0.9f);
    apple = {"Food_Apple", [d](engine::Scene& s) { return BuildFood(s, d); }};
    hub->foodObjects = {&apple};
    engine::Scene::ConstructionScope build(*scene);
    AddFloor();
  }
  Food* Spawn(const engine::Vec3& at) {
    engine::GameObject* o = scene->Instantiate(apple, at);
    Food* f = o->GetComponent<Food>();
    level->currentFood = f;
    level->AllFood.emplace_back(f);
    return f;
  }
  // Every object of the item and of its collider object is on `layer`.
  static void ExpectLayer(const Food& f, int layer) {
    std::vector<const engine::GameObject*> todo{&f.gameObject()};
    while (!todo.empty()) {
      const engine::GameObject* o = todo.back();
      todo.pop_back();
      EXPECT_EQ(o->layer(), layer) << o->name();
      for (const auto* c : o->children()) todo.push_back(c);
    }
  }
};

TEST_F(FoodPhases, GrowsInForScaleTimerAndCannotBePickedUpMeanwhile) {
  Food* f = Spawn({0, 1, 0});
  const engine::Vec3 full = f->startScale;
  float previous = 0;
  for (int frame = 1; frame <= 36; ++frame) {
    Frames(1);
    EXPECT_TRUE(f->isScaling) << "frame " << frame;
    const float x = f->transform().localScale().x;
    EXPECT_GT(x, previous);
    EXPECT_LE(x, full.x + 1e-5f);
    previous = x;
  }
  EXPECT_NEAR(previous, full.x * 36 / 36.0f, 1e-3f);  // 0.6 s in
  Frames(1);
  EXPECT_FALSE(f->isScaling);
  EXPECT_EQ(f->transform().localScale(), full);
}

TEST_F(FoodPhases, SpeedNeverExceedsTheCapWhileLoose) {
  Food* f = Spawn({0, 8, 0});
  f->body()->SetVelocity({9, 3, -6});
  float fastest = 0;
  for (int i = 0; i < 240; ++i) {  // free fall, the landing and the roll
    Frames(1);
    fastest = std::max(fastest, glm::length(f->body()->velocity()));
  }
  EXPECT_LE(fastest, f->maxVelocity + 1e-4f);
  EXPECT_GT(fastest, 1.5f);                      // it did move
  EXPECT_GT(f->transform().position().y, 0.2f);  // resting on the floor, not through it
}

TEST_F(FoodPhases, EachPhaseHasItsLayerMassDragConstraintsAndParent) {
  Food* f = Spawn({0, 1, 0});
  Frames(60);
  engine::GameObject* carrier = scene->CreateObject("Carrier", root);
  engine::GameObject* hands = scene->CreateObject("FoodPlace", carrier);
  hands->transform().SetLocalPosition({0, 2.5f, 0});
  const auto frozenXZ =
      RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ;

  struct Phase {
    const char* name;
    void (*enter)(Food&, engine::GameObject* carrier, engine::GameObject* hands);
    int layer;
    float mass, angularDrag;
    RigidbodyConstraints constraints;
    bool parentIsHands;
  };
  const Phase phases[] = {
      {"carried",
       [](Food& x, engine::GameObject* c, engine::GameObject* h) { x.AttachToPoint(c, h); },
       Layers::FoodSettling, 10, 15, frozenXZ, true},
      {"loose after a drop",
       [](Food& x, engine::GameObject*, engine::GameObject*) { x.UnattachFood(); },
       Layers::FoodLoose, 1, 0, RigidbodyConstraints::None, false},
      {"delivered", [](Food& x, engine::GameObject*, engine::GameObject*) { x.FinalUnattach(); },
       Layers::FoodOnPlate, 1000, 100, frozenXZ, false},
  };
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.name);
    f->body()->SetVelocity({1, 1, 1});
    p.enter(*f, carrier, hands);
    ExpectLayer(*f, p.layer);
    engine::Rigidbody* rb = f->body();
    EXPECT_EQ(rb->mass(), p.mass);
    EXPECT_EQ(rb->angularDrag(), p.angularDrag);
    EXPECT_EQ(rb->constraints(), p.constraints);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(rb->velocity(), engine::vec3::zero);
    EXPECT_EQ(f->gameObject().parent(), p.parentIsHands ? hands : root);
    EXPECT_EQ(f->IsAttached, p.parentIsHands);
    EXPECT_EQ(f->AttachedToHumanoid.get(), p.parentIsHands ? carrier : nullptr);
    if (p.parentIsHands) {
      EXPECT_FALSE(f->obstacle->enabled());
      Frames(60);  // 1 s: still settling
      ExpectLayer(*f, Layers::FoodSettling);
      Frames(10);  // about 1.15 s after the pick-up
      ExpectLayer(*f, Layers::FoodCarried);
      EXPECT_LT(glm::length(f->transform().localPosition()), 0.2f);  // pulled into the hands
    }
  }
  EXPECT_EQ(f->obstacle.get(), nullptr);  // a delivered item no longer steers anyone
  Frames(150);
  ExpectLayer(*f, Layers::FoodOnPlate);  // set again 2 s later
}

TEST_F(FoodPhases, ACarriedItemIsHeldAtHeightTwo) {
  Food* f = Spawn({0, 1, 0});
  Frames(40);
  engine::GameObject* hands = scene->CreateObject("FoodPlace", root);
  hands->transform().SetLocalPosition({0, 0.5f, 0});
  f->AttachToPoint(hands, hands);
  // Lifted back to 2 before every physics step; in between, the step's fall and the pull
  // towards the low hands take it lower for the rest of the frame (35 % of the way per frame, twice
  // in a frame without a step), never down to the hands.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    EXPECT_GT(f->transform().position().y, 1.2f) << "frame " << i;
  }
}

// Hands that keep the item they hold, as a stickman does.
struct Hands : engine::Component, FoodCarrier {
  engine::Ref<Food> held;
  void FoodAttached(Food& food) override { held = &food; }
  void FoodReleased(Food& food) override {
    if (held.get() == &food) held.reset();
  }
};

TEST_F(FoodPhases, TheCarrierNamesTheItemFromTheTakeUntilItLeavesIt) {
  Food* first = Spawn({0, 1, 0});
  Food* second = Spawn({2, 1, 0});
  Frames(40);
  engine::GameObject* carrier = scene->CreateObject("Carrier", root);
  Hands* hands = carrier->AddComponent<Hands>();
  first->AttachToPoint(carrier, carrier);
  EXPECT_EQ(hands->held.get(), first);
  first->UnattachFood();
  EXPECT_FALSE(hands->held);
  // An item let go by a carrier that holds another leaves the other named.
  second->AttachToPoint(carrier, carrier);
  first->AttachToPoint(carrier, carrier);
  second->UnattachFood();
  EXPECT_EQ(hands->held.get(), first);
  first->FinalUnattach();  // the delivery
  EXPECT_FALSE(hands->held);
}

TEST_F(FoodPhases, FallingIntoTheKillVolumeCallsTheNextItemAndRemovesTheOldOne) {
  struct Case {
    const char* name;
    bool carried;
    bool boss;
  };
  const Case cases[] = {
      {"loose", false, false}, {"carried", true, false}, {"boss level", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    level->IsBossLevel = c.boss;
    Spawner* spawner = nullptr;
    {
      engine::Scene::ConstructionScope build(*scene);
      engine::GameObject* point = scene->CreateObject("FoodSpawner", root);
      point->transform().SetPosition({0, 0, 5});
      spawner = BuildFoodSpawner(*scene, point, {scene->CreateObject("FoodPortal", point)});
      SetFoodSpawner(*level, spawner);
      AddKillVolume({30, 2, 0}, {4, 6, 4});
    }
    // Loose: above the kill volume, off the floor. Carried: from the floor into hands inside it.
    Food* f = Spawn(c.carried ? engine::Vec3(0, 1, 0) : engine::Vec3(30, 6.5f, 0));
    engine::Ref<engine::GameObject> item = &f->gameObject();
    engine::GameObject* hands = scene->CreateObject("FoodPlace", root);
    hands->transform().SetPosition({30, 3, 0});
    if (c.carried) {
      Frames(40);
      f->AttachToPoint(hands, hands);
    }
    int frames = 0;
    while (level->CurrentFood() == f && frames < 300) {
      Frames(1);
      ++frames;
    }
    ASSERT_NE(level->CurrentFood(), f) << "never reached the kill volume";
    EXPECT_FALSE(f->IsAttached);
    EXPECT_TRUE(spawner->portal->IsAnimating());  // the next item is on its way
    Frames(40);
    ASSERT_NE(level->CurrentFood(), nullptr);
    EXPECT_NE(level->CurrentFood(), f);
    Frames(150);  // 3 s after the fall
    EXPECT_EQ(static_cast<bool>(item), c.boss);
    if (item) scene->Destroy(item.get());
    for (auto* s : scene->FindObjectsOfType<Food>()) scene->Destroy(&s->gameObject());
    scene->Destroy(&spawner->gameObject());
    scene->Destroy(scene->Find("KillVolume"));
    scene->Destroy(hands);
    Frames(1);
  }
}

TEST_F(FoodPhases, LevelEndPutsEveryRemainingItemOnThePlateLayer) {
  Food* a = Spawn({-2, 1, 0});
  Food* b = Spawn({2, 1, 0});
  scene->Destroy(&b->gameObject());
  Frames(1);
  AllFoodPhysicsFix(*level);
  ExpectLayer(*a, Layers::FoodOnPlate);
}

}  // namespace
