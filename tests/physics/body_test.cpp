#include <cmath>
#include <vector>

#include "physics/physics_fixture.h"

namespace test {
namespace {

TEST_F(PhysicsTest, BodyDroppedOnFloorComesToRestOnIt) {
  Floor();
  GameObject* crate = Crate({0, 3, 0});
  Frames(240);
  auto* body = crate->GetComponent<Rigidbody>();
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(world.awakeBodyCount(), 0);
}

TEST_F(PhysicsTest, ABodyWithAShortSleepDelayFallsAsleepSoonerButNotAloneInAStack) {
  Floor();
  // Two crates resting on the floor side by side, one with a short delay; and a stack of two
  // where only the top one has it.
  auto* quick = Crate({-4, 0.5f, 0})->GetComponent<Rigidbody>();
  auto* slow = Crate({-2, 0.5f, 0})->GetComponent<Rigidbody>();
  auto* base = Crate({2, 0.5f, 0})->GetComponent<Rigidbody>();
  auto* top = Crate({2, 1.5f, 0})->GetComponent<Rigidbody>();
  quick->SetSleepDelay(0.5f);
  top->SetSleepDelay(0.5f);
  // The frame at which each is first seen asleep.
  const std::vector<Rigidbody*> bodies = {quick, slow, base, top};
  std::vector<int> at(bodies.size(), -1);
  for (int f = 0; f < 240; ++f) {
    Frames(1);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      if (at[i] < 0 && bodies[i]->IsSleeping()) at[i] = f;
    }
  }
  SCOPED_TRACE(testing::Message() << at[0] << " " << at[1] << " " << at[2] << " " << at[3]);
  ASSERT_GE(at[0], 0);
  ASSERT_GE(at[1], 0);
  // Half a second of rest, against Bullet's two.
  EXPECT_GE(at[0], 25);
  EXPECT_LE(at[0], 60);
  EXPECT_GE(at[1], at[0] + 60);
  // The top crate waits for the one it rests on, and they sleep together.
  EXPECT_EQ(at[3], at[2]);
  EXPECT_GE(at[2], at[1] - 5);
}

// A ragdoll's bones sit below its main body, which falls without a collider while the bones
// lie. A bone at rest must stay where the physics left it, asleep or not, however its parent moves.
TEST_F(PhysicsTest, ABodyAtRestStaysPutWhileTheBodyAboveItInTheHierarchyMoves) {
  Floor();
  GameObject* holder = scene.CreateObject("Holder");
  holder->transform().SetPosition({0, 2, 0});
  holder->AddComponent<Rigidbody>();  // no collider: it falls through everything
  GameObject* crate = Crate({0, 0.5f, 0});
  crate->SetParent(holder, true);
  auto* body = crate->GetComponent<Rigidbody>();
  body->SetSleepDelay(0.25f);
  Frames(60);
  ASSERT_TRUE(body->IsSleeping());
  ASSERT_LT(holder->transform().position().y, -2.0f);
  Frames(120);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(crate->transform().position().x, 0.0f, 0.03f);
}

TEST_F(PhysicsTest, DragScalesVelocityByTheStepModel) {
  GameObject* ball = Ball({0, 10, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetDrag(2);
  body->SetVelocity({4, 0, 0});
  const float step = scene.time().fixedDeltaTime;
  const std::int64_t before = world.stepCount();
  Frames(10);
  const int steps = static_cast<int>(world.stepCount() - before);
  ASSERT_GT(steps, 5);
  EXPECT_NEAR(body->velocity().x, 4 * std::pow(1 - step * 2, static_cast<float>(steps)), 1e-4f);
}

TEST_F(PhysicsTest, TimeScaleZeroRunsNoStep) {
  GameObject* ball = Ball({0, 10, 0});
  Frames(3);
  const std::int64_t steps = world.stepCount();
  const Vec3 at = ball->transform().position();
  scene.time().timeScale = 0;
  scene.time().fixedDeltaTime = 0;
  Frames(30);
  EXPECT_EQ(world.stepCount(), steps);
  EXPECT_EQ(ball->transform().position(), at);
  scene.time().timeScale = 0.5f;
  scene.time().fixedDeltaTime = 0.017f * 0.5f;
  Frames(2);
  EXPECT_GT(world.stepCount(), steps);
  EXPECT_LT(ball->transform().position().y, at.y);
}

TEST_F(PhysicsTest, FrozenXZKeepsAPushedBodyOnItsLine) {
  Floor();
  GameObject* crate = Crate({0, 0.5f, 0});
  crate->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionX |
                                                   RigidbodyConstraints::FreezePositionZ);
  // A heavy ball thrown at it from the side, off centre, and a push straight at it.
  GameObject* ball = Ball({-3, 0.5f, 0.2f});
  ball->GetComponent<Rigidbody>()->SetMass(20);
  ball->GetComponent<Rigidbody>()->SetVelocity({12, 2, 0});
  crate->GetComponent<Rigidbody>()->AddForce({50, 0, 50}, ForceMode::Impulse);
  Frames(90);
  const Vec3 p = crate->transform().position();
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.z, 0);
  EXPECT_GT(ball->transform().position().x, -3.0f);  // it did reach the crate
}

TEST_F(PhysicsTest, KinematicBodyMovedByItsTransformPushesADynamicOne) {
  Floor();
  GameObject* crate = Crate({0, 0.5f, 0});
  GameObject* pusher = scene.CreateObject("Pusher");
  pusher->transform().SetPosition({-2, 0.6f, 0});
  pusher->AddComponent<BoxCollider>()->size = {1, 1, 1};
  pusher->AddComponent<Rigidbody>()->SetKinematic(true);
  Frames(5);
  for (int i = 0; i < 90; ++i) {
    pusher->transform().Translate({0.03f, 0, 0});
    Frames(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 0.7f, 1e-4f);  // followed its transform only
  EXPECT_GT(crate->transform().position().x, 1.1f);
}

// A kinematic body standing still keeps the bounds it had; they must be fitted again once it
// moves, both for what it touches already and for what it comes to touch.
TEST_F(PhysicsTest, AKinematicBodyThatStoodStillStillTouchesAndPushesOnceItMoves) {
  Floor();
  GameObject* platform = scene.CreateObject("Platform");
  platform->transform().SetPosition({0, 0.5f, 0});
  platform->AddComponent<BoxCollider>()->size = {2, 1, 2};
  platform->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* rider = Crate({0, 1.6f, 0});
  auto* log = rider->AddComponent<ContactLog>();
  GameObject* crate = Crate({4, 0.5f, 0});
  Frames(120);
  const int stays = log->Count("Stay:Platform");
  Frames(20);
  EXPECT_GT(log->Count("Stay:Platform"), stays);
  EXPECT_EQ(log->Count("Exit:Platform"), 0);
  const float restY = rider->transform().position().y;
  for (int i = 0; i < 60; ++i) {  // up 0.6 m, then across into the crate
    platform->transform().Translate({0, 0.01f, 0});
    Frames(1);
  }
  EXPECT_NEAR(rider->transform().position().y, restY + 0.6f, 0.05f);
  for (int i = 0; i < 90; ++i) {
    platform->transform().SetPosition({0.04f * static_cast<float>(i + 1), 0.5f, 0});
    Frames(1);
  }
  EXPECT_GT(crate->transform().position().x, 4.5f);
}

TEST_F(PhysicsTest, MovingADynamicBodysTransformTeleportsIt) {
  Floor();
  GameObject* crate = Crate({0, 0.5f, 0});
  Frames(30);
  crate->transform().SetPosition({5, 3, 0});
  Frames(1);
  auto* body = crate->GetComponent<Rigidbody>();
  EXPECT_NEAR(body->position().x, 5, 1e-4f);
  EXPECT_LT(body->position().y, 3.0f);                // and falls from there
  EXPECT_NEAR(body->previousPosition().x, 5, 1e-4f);  // not drawn sweeping across
  Frames(120);
  EXPECT_NEAR(crate->transform().position().x, 5, 0.05f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, PreviousPoseTrailsByOneStep) {
  GameObject* ball = Ball({0, 10, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  Frames(10);
  const Vec3 v = body->velocity();
  const float step = scene.time().fixedDeltaTime;
  EXPECT_LT(body->previousPosition().y, 10.0f);
  EXPECT_NEAR(body->position().y - body->previousPosition().y, v.y * step, 1e-3f);
}

TEST_F(PhysicsTest, ChildCollidersFormOneCompoundBody) {
  Floor();
  GameObject* root = scene.CreateObject("Dumbbell");
  root->transform().SetPosition({0, 2, 0});
  root->AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject* end = scene.CreateObject("End", root);
    end->transform().SetLocalPosition({x, 0, 0});
    end->AddComponent<SphereCollider>()->radius = 0.3f;
  }
  Frames(180);
  const auto colliders = root->GetComponentsInChildren<SphereCollider>();
  ASSERT_EQ(colliders.size(), 2u);
  for (auto* c : colliders) {
    EXPECT_EQ(c->attachedRigidbody(), root->GetComponent<Rigidbody>());
    EXPECT_NEAR(c->transform().position().y, 0.3f, 0.03f);
  }
  EXPECT_EQ(world.bodyCount(), 1);
}

TEST_F(PhysicsTest, ScalingAnObjectScalesItsCollider) {
  Floor();
  GameObject* ball = Ball({0, 3, 0}, 0.5f);
  ball->transform().SetLocalScale({2, 2, 2});
  Frames(180);
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, KinematicSwitchedOffFallsWithTheVelocityGiven) {
  Floor();
  GameObject* ball = Ball({0, 5, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetKinematic(true);
  Frames(30);
  EXPECT_FLOAT_EQ(ball->transform().position().y, 5);
  body->SetKinematic(false);
  body->SetVelocity({3, 0, 0});
  Frames(10);
  EXPECT_GT(ball->transform().position().x, 0.3f);
  EXPECT_LT(ball->transform().position().y, 5.0f);
}

// A body of one shape set off its origin (a bone) keeps its centre of mass at the origin: it turns
// about it, and queries find the shape where it has been carried to.
TEST_F(PhysicsTest, ABodyOfOneOffCentreShapeTurnsAboutItsOriginAndIsFoundWhereItsShapeIs) {
  GameObject* bone = scene.CreateObject("Bone");
  bone->transform().SetPosition({0, 5, 0});
  auto* sphere = bone->AddComponent<SphereCollider>();
  sphere->radius = 0.25f;
  sphere->center = {1, 0, 0};
  auto* body = bone->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetAngularDrag(0);
  body->SetAngularVelocity({0, 90, 0});
  Frames(60);
  EXPECT_LT(glm::length(bone->transform().position() - Vec3(0, 5, 0)), 1e-3f);
  const Vec3 centre = bone->transform().TransformPoint(sphere->center);
  EXPECT_GT(glm::length(centre - Vec3(1, 5, 0)), 1.0f) << "it has turned a good part of the way";
  EXPECT_NEAR(glm::length(centre - Vec3(0, 5, 0)), 1.0f, 1e-3f) << "about its origin";
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast(centre + Vec3(0, 3, 0), {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_NEAR(hit.point.y, 5.25f, 1e-3f);
  EXPECT_FALSE(world.Raycast({1, 8, 0}, {0, -1, 0}, hit, 10)) << "nothing is left where it was";
  // The inertia is the one the body had before it turned: a spin about another axis adds to it.
  body->SetAngularVelocity({90, 0, 0});
  Frames(30);
  EXPECT_LT(glm::length(bone->transform().position() - Vec3(0, 5, 0)), 1e-3f);
}

// Launched from where it rests a hair above the floor, a body does not touch the floor on its way
// up: two shapes make contact once their bounds meet, whatever kind of body carries them.
TEST_F(PhysicsTest, ABodyLaunchedFromJustAboveTheFloorDoesNotTouchItOnTheWayUp) {
  struct Case {
    const char* name;
    Vec3 centre;
    RigidbodyConstraints constraints;
  };
  const Case cases[] = {
      {"one shape on the origin", {0, 0, 0}, RigidbodyConstraints::None},
      {"one shape off the origin", {0, 0.5f, 0}, RigidbodyConstraints::None},
      {"one shape off the origin, turning frozen",
       {0, 0.5f, 0},
       RigidbodyConstraints::FreezeRotation},
  };
  Floor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = scene.CreateObject("Flyer");
    // The shape's bottom 1 mm above the floor's top.
    o->transform().SetPosition(Vec3(0, 0.301f, 0) - c.centre);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 0.6f;
    capsule->center = c.centre;
    auto* body = o->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetConstraints(c.constraints);
    auto* log = o->AddComponent<ContactLog>();
    Frames(5);
    body->SetKinematic(false);
    body->SetVelocity({0, 3, 0});
    Frames(10);
    EXPECT_EQ(log->Count("Enter:Floor"), 0) << "it left from the floor";
    EXPECT_GT(o->transform().position().y + c.centre.y, 0.5f);
    Frames(120);
    EXPECT_EQ(log->Count("Enter:Floor"), 1) << "and came down on it";
    scene.Destroy(o);
    Frames(1);
  }
}

}  // namespace
}  // namespace test
