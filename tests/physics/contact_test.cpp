#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "physics/physics_fixture.h"

namespace test {
namespace {

class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    zone = scene.CreateObject("Zone");
    zone->transform().SetPosition({0, 0, 0});
    trigger = zone->AddComponent<BoxCollider>();
    trigger->size = {2, 2, 2};
    trigger->isTrigger = true;
    zoneLog = zone->AddComponent<ContactLog>();
    mover = scene.CreateObject("Mover");
    mover->transform().SetPosition({-3, 0, 0});
    mover->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* body = mover->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    moverLog = mover->AddComponent<ContactLog>();
  }

  GameObject* zone = nullptr;
  BoxCollider* trigger = nullptr;
  ContactLog* zoneLog = nullptr;
  GameObject* mover = nullptr;
  ContactLog* moverLog = nullptr;
};

TEST_F(TriggerTest, EnterOnceStayWhileInsideExitOnceOnLeaving) {
  Frames(5);
  EXPECT_TRUE(zoneLog->entries.empty());
  mover->transform().SetPosition({0, 0, 0});
  Frames(10);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
  EXPECT_EQ(moverLog->Count("TriggerEnter:Zone"), 1);
  EXPECT_GE(zoneLog->Count("TriggerStay:Mover"), 8);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 0);
  mover->transform().SetPosition({4, 0, 0});
  Frames(10);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 1);
  EXPECT_EQ(moverLog->Count("TriggerExit:Zone"), 1);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
  // A trigger pushes nothing and gets no collision callbacks.
  EXPECT_EQ(zoneLog->Count("Enter:Mover"), 0);
}

TEST_F(TriggerTest, TouchingTheBoundsIsNotBeingInside) {
  // Bounding boxes overlap here, the shapes do not: a bounds-only trigger would fire.
  mover->transform().SetPosition({1.2f, 1.2f, 1.2f});
  Frames(10);
  EXPECT_TRUE(zoneLog->entries.empty());
}

TEST_F(TriggerTest, DisablingEitherColliderSendsItsExitOnce) {
  for (bool disableTrigger : {true, false}) {
    SCOPED_TRACE(disableTrigger ? "trigger disabled" : "mover disabled");
    zoneLog->entries.clear();
    mover->transform().SetPosition({0, 0, 0});
    Frames(5);
    ASSERT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
    Collider* off =
        disableTrigger ? static_cast<Collider*>(trigger) : mover->GetComponent<SphereCollider>();
    off->SetEnabled(false);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 1);  // at once, not a step later
    Frames(5);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 1);
    off->SetEnabled(true);
    mover->transform().SetPosition({-3, 0, 0});
    Frames(5);
  }
}

TEST_F(TriggerTest, DestroyingTheOtherObjectSendsExit) {
  mover->transform().SetPosition({0, 0, 0});
  Frames(5);
  scene.Destroy(mover);
  Frames(1);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 1);
  Frames(5);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Mover"), 1);
}

TEST_F(PhysicsTest, CollisionEnterOnceWithRelativeVelocityAndNormal) {
  Floor();
  auto* floorLog = scene.Find("Floor")->AddComponent<ContactLog>();
  GameObject* ball = Ball({0, 2, 0});
  auto* ballLog = ball->AddComponent<ContactLog>();
  Frames(120);
  EXPECT_EQ(ballLog->Count("Enter:Floor"), 1);
  EXPECT_EQ(floorLog->Count("Enter:Ball"), 1);
  EXPECT_EQ(ballLog->Count("Exit:Floor"), 0);
  // The ball fell about 1.5 m: about 5.4 m/s, the floor coming up at it.
  EXPECT_NEAR(ballLog->lastRelativeVelocity.y, 5.4f, 0.4f);
  EXPECT_GT(ballLog->lastNormal.y, 0.99f);
  EXPECT_LT(floorLog->lastNormal.y, -0.99f);
  ball->transform().SetPosition({0, 5, 0});
  Frames(3);
  EXPECT_EQ(ballLog->Count("Exit:Floor"), 1);
}

TEST_F(PhysicsTest, LayerMatrixStopsContactsAndALayerChangeTakesEffect) {
  world.SetLayerCollision(3, 4, false);
  EXPECT_FALSE(world.GetLayerCollision(4, 3));
  Floor(3);
  GameObject* ball = Ball({0, 1, 0}, 0.5f, 4);
  Frames(30);
  EXPECT_LT(ball->transform().position().y, 0.0f);  // fell through
  // Back on a layer that collides, above the floor: it lands.
  ball->transform().SetPosition({0, 1, 0});
  ball->SetLayer(5);
  Frames(90);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
  // And onto the ignored layer while resting: it drops at once.
  ball->SetLayer(4);
  Frames(30);
  EXPECT_LT(ball->transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, ReactivatingAColliderObjectRebuildsItsContacts) {
  Floor(1);
  GameObject* item = scene.CreateObject("Item");
  item->transform().SetPosition({0, 0.5f, 0});
  item->AddComponent<Rigidbody>();
  GameObject* shape = scene.CreateObject("Shape", item);
  shape->AddComponent<BoxCollider>();
  auto* log = item->AddComponent<ContactLog>();
  Frames(30);
  EXPECT_EQ(log->Count("Enter:Floor"), 1);  // the body's object hears its child's contacts
  world.SetLayerCollision(1, 6, false);
  shape->SetActive(false);
  item->SetLayer(6);
  shape->SetLayer(6);
  shape->SetActive(true);
  EXPECT_EQ(log->Count("Exit:Floor"), 1);
  Frames(30);
  EXPECT_LT(item->transform().position().y, 0.0f);
}

// Bodies carry their solids in different ways inside the world (one shape on the body's pose,
// one shape off it, several); each must land on a body of any other kind and say which of its
// colliders touched.
TEST_F(PhysicsTest, BodiesOfOneOrManyShapesStackAndNameTheColliderTouched) {
  struct Kind {
    const char* name;
    Vec3 firstCentre;
    bool second;  // a second sphere 0.4 m to the side
  };
  const Kind kinds[] = {
      {"Plain", Vec3(0), false}, {"Offset", Vec3(0, 0.3f, 0), false}, {"Pair", Vec3(0), true}};
  for (const Kind& lower : kinds) {
    for (const Kind& upper : kinds) {
      SCOPED_TRACE(std::string(lower.name) + " under " + upper.name);
      Scene local(7);
      Loop frames(local);
      GameObject* floor = local.CreateObject("Floor");
      floor->transform().SetPosition({0, -0.5f, 0});
      floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
      auto make = [&](const Kind& k, const char* name, float y) {
        GameObject* o = local.CreateObject(name);
        o->transform().SetPosition({0, y - k.firstCentre.y, 0});
        auto* c = o->AddComponent<SphereCollider>();
        c->radius = 0.25f;
        c->center = k.firstCentre;
        if (k.second) {
          auto* side = o->AddComponent<SphereCollider>();
          side->radius = 0.25f;
          side->center = k.firstCentre + Vec3(0.4f, 0, 0);
        }
        auto* body = o->AddComponent<Rigidbody>();
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        return o;
      };
      GameObject* bottom = make(lower, "Bottom", 0.25f);
      GameObject* top = make(upper, "Top", 1.5f);
      auto* log = top->AddComponent<ContactLog>();
      for (int f = 0; f < 120; ++f) frames.RunFrame(1.0 / 60);
      // The first sphere of each rests on the other's: centres 0.5 m apart.
      const float bottomY = bottom->transform().position().y + lower.firstCentre.y;
      const float topY = top->transform().position().y + upper.firstCentre.y;
      EXPECT_NEAR(bottomY, 0.25f, 0.03f);
      EXPECT_NEAR(topY - bottomY, 0.5f, 0.04f);
      // Two pairs of spheres one above the other are two touching collider pairs.
      EXPECT_EQ(log->Count("Enter:Bottom"), lower.second && upper.second ? 2 : 1);
      EXPECT_EQ(log->Count("Exit:Bottom"), 0);
    }
  }
}

TEST_F(PhysicsTest, BodiesOfOneCollisionGroupPassThroughEachOther) {
  struct Case {
    std::uint32_t lower, upper;
    bool stacked;
  };
  const std::uint32_t own = world.NewCollisionGroup();
  const std::uint32_t other = world.NewCollisionGroup();
  ASSERT_NE(own, 0u);
  ASSERT_NE(own, other);
  const Case cases[] = {{0, 0, true}, {own, own, false}, {own, other, true}, {own, 0, true}};
  Floor();
  float x = -9;
  std::vector<GameObject*> uppers;
  for (const Case& c : cases) {
    Crate({x, 0.5f, 0})->GetComponent<Rigidbody>()->SetCollisionGroup(c.lower);
    GameObject* upper = Crate({x, 2.5f, 0});
    upper->GetComponent<Rigidbody>()->SetCollisionGroup(c.upper);
    uppers.push_back(upper);
    x += 6;
  }
  Frames(180);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // Stacked it rests on the lower crate; passing through, it lies in it on the floor.
    EXPECT_NEAR(uppers[i]->transform().position().y, cases[i].stacked ? 1.5f : 0.5f, 0.05f);
  }
}

TEST_F(TriggerTest, ATriggerStillSeesBodiesOfItsOwnCollisionGroup) {
  const std::uint32_t group = world.NewCollisionGroup();
  zone->AddComponent<Rigidbody>()->SetKinematic(true);
  zone->GetComponent<Rigidbody>()->SetCollisionGroup(group);
  mover->GetComponent<Rigidbody>()->SetCollisionGroup(group);
  for (int i = 0; i < 60; ++i) {
    mover->transform().Translate({0.1f, 0, 0});
    Frames(1);
  }
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Mover"), 1);
  EXPECT_EQ(moverLog->Count("TriggerExit:Zone"), 1);
}

// A crowd whose bodies keep leaving and rejoining the simulation (ragdolls falling and getting
// up): every body's contacts still come as Enter, Stay..., Exit, never two Enters or Exits in a
// row, and the bodies left alone keep theirs all along.
TEST_F(PhysicsTest, ContactsStayPairedWhileBodiesOfACrowdComeAndGo) {
  Floor();
  std::vector<Rigidbody*> bodies;
  std::vector<ContactLog*> logs;
  for (int i = 0; i < 24; ++i) {
    // Two rows of touching balls on the floor.
    GameObject* ball = Ball({0.99f * static_cast<float>(i % 12), 0.5f, (i / 12) * 0.99f});
    ball->SetName("Ball" + std::to_string(i));
    bodies.push_back(ball->GetComponent<Rigidbody>());
    logs.push_back(ball->AddComponent<ContactLog>());
  }
  Frames(30);
  for (int round = 0; round < 12; ++round) {
    // A different few each round go kinematic (out of every contact but none with the moving)
    // or lose their collider, and come back the round after.
    for (int i = 0; i < 24; ++i) {
      const bool out = (i + round) % 5 == 0;
      if (i % 2 == 0) {
        bodies[i]->SetKinematic(out);
      } else {
        bodies[i]->GetComponent<SphereCollider>()->SetEnabled(!out);
      }
    }
    Frames(6);
  }
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(bodies[i]->gameObject().name());
    std::map<std::string, std::string> lastKind;  // by partner
    for (const std::string& e : logs[i]->entries) {
      const std::string kind = e.substr(0, e.find(':'));
      const std::string other = e.substr(e.find(':') + 1);
      if (kind != "Enter" && kind != "Exit" && kind != "Stay") continue;
      std::string& before = lastKind[other];
      if (kind == "Enter") {
        EXPECT_NE(before, "Enter") << "a second Enter from " << other;
      } else {
        EXPECT_EQ(before, "Enter") << "a " << kind << " outside contact with " << other;
      }
      if (kind != "Stay") before = kind;
    }
    EXPECT_GE(std::count(logs[i]->entries.begin(), logs[i]->entries.end(), "Enter:Floor"), 1);
  }
  // Once all are back, every ball rests on the floor in contact with it.
  for (int i = 0; i < 24; ++i) {
    bodies[i]->SetKinematic(false);
    bodies[i]->GetComponent<SphereCollider>()->SetEnabled(true);
    logs[i]->entries.clear();
  }
  Frames(10);
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(bodies[i]->gameObject().name());
    EXPECT_FALSE(logs[i]->entries.empty());
    EXPECT_NEAR(bodies[i]->transform().position().y, 0.5f, 0.05f);
  }
}

}  // namespace
}  // namespace test
