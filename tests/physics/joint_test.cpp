#include <cmath>

#include "physics/physics_fixture.h"

namespace test {
namespace {

class SpringTest : public PhysicsTest {
 protected:
  // A weightless ball on a spring to a world point, pulled 2 m off it; returns how many
  // frames it takes to stay within 5 cm of the anchor.
  SpringJoint* Hang(float damper) {
    GameObject* ball = Ball({0, 0, 0}, 0.2f);
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    ball->GetComponent<Rigidbody>()->SetAngularDrag(0);
    auto* joint = ball->AddComponent<SpringJoint>();
    joint->spring = 40;
    joint->damper = damper;
    joint->tolerance = 0;
    Frames(2);  // the anchor is configured at rest at the first step
    ball->transform().SetPosition({2, 0, 0});
    return joint;
  }
  int FramesToSettle(SpringJoint* joint) {
    int settled = -1;
    for (int f = 0; f < 600; ++f) {
      Frames(1);
      const bool near = joint->currentDistance() < 0.05f &&
                        glm::length(joint->GetComponent<Rigidbody>()->velocity()) < 0.1f;
      if (!near)
        settled = -1;
      else if (settled < 0)
        settled = f;
    }
    return settled;
  }
};

TEST_F(SpringTest, PullsTheBodyBackTowardsItsAnchor) {
  SpringJoint* joint = Hang(1);
  EXPECT_NEAR(joint->currentDistance(), 0, 1e-4f);
  Frames(1);
  EXPECT_GT(joint->currentDistance(), 1.9f);
  EXPECT_LT(joint->GetComponent<Rigidbody>()->velocity().x, 0.0f);
  EXPECT_GE(FramesToSettle(joint), 0);
}

TEST_F(SpringTest, AHigherDamperSettlesFaster) {
  const int loose = FramesToSettle(Hang(0.5f));
  scene.Destroy(scene.Find("Ball"));
  Frames(1);
  const int firm = FramesToSettle(Hang(6));
  ASSERT_GE(loose, 0);
  ASSERT_GE(firm, 0);
  EXPECT_LT(firm * 2, loose);
}

TEST_F(SpringTest, ToleranceAndMaxDistanceLeaveItSlack) {
  SpringJoint* joint = Hang(6);
  joint->maxDistance = 1.5f;
  joint->tolerance = 1;  // slack out to 2.5 m
  Frames(20);
  EXPECT_NEAR(joint->GetComponent<Rigidbody>()->velocity().x, 0, 1e-5f);
  joint->tolerance = 0;  // changed at run time: now it pulls back within 1.5 m
  Frames(200);
  float farthest = 0;
  for (int f = 0; f < 100; ++f) {
    Frames(1);
    farthest = std::max(farthest, joint->currentDistance());
  }
  EXPECT_LT(farthest, 1.65f);  // held near 1.5 m, far inside the 2 m it was left at
}

TEST_F(SpringTest, ConnectsTwoBodies) {
  GameObject* a = Ball({0, 0, 0}, 0.2f);
  GameObject* b = Ball({1, 0, 0}, 0.2f);
  for (GameObject* o : {a, b}) o->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* joint = a->AddComponent<SpringJoint>();
  joint->connectedBody = b->GetComponent<Rigidbody>();
  joint->spring = 50;
  joint->damper = 3;
  joint->tolerance = 0;
  Frames(2);
  b->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
  Frames(300);
  // Rest length 1 m, momentum shared: both drift on at 1.5 m/s.
  EXPECT_NEAR(joint->currentDistance(), 0, 0.05f);
  EXPECT_NEAR(a->GetComponent<Rigidbody>()->velocity().x, 1.5f, 0.05f);
}

TEST_F(PhysicsTest, CharacterJointKeepsBonesTogetherWithinLimits) {
  Floor();
  GameObject* upper = scene.CreateObject("Upper");
  upper->transform().SetPosition({0, 3, 0});
  auto* capsule = upper->AddComponent<CapsuleCollider>();
  capsule->radius = 0.1f;
  capsule->height = 0.6f;
  upper->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* lower = scene.CreateObject("Lower", upper);
  lower->transform().SetLocalPosition({0, -0.6f, 0});
  auto* c2 = lower->AddComponent<CapsuleCollider>();
  c2->radius = 0.1f;
  c2->height = 0.6f;
  lower->AddComponent<Rigidbody>();
  auto* joint = lower->AddComponent<CharacterJoint>();
  joint->connectedBody = upper->GetComponent<Rigidbody>();
  joint->anchor = {0, 0.3f, 0};
  joint->axis = {0, 1, 0};
  joint->swingAxis = {1, 0, 0};
  joint->swing1Limit = joint->swing2Limit = 30;
  // Switched off and on again, the joint finds its body once more.
  Frames(1);
  joint->SetEnabled(false);
  Frames(1);
  joint->SetEnabled(true);
  lower->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
  Frames(120);
  // The joint point stays put, and the lower bone hangs within its cone.
  const Vec3 hinge = lower->transform().TransformPoint({0, 0.3f, 0});
  EXPECT_NEAR(glm::distance(hinge, Vec3(0, 2.7f, 0)), 0, 0.03f);
  const float tilt = glm::degrees(std::acos(glm::dot(lower->transform().up(), vec3::up)));
  EXPECT_LT(tilt, 34.0f);
}

// A kinematic body without colliders stays out of the broadphase and is not posed each step; a
// spring or a joint to it, and its own position, must still see where its transform is.
TEST_F(PhysicsTest, BodiesTiedToAKinematicBodyWithoutCollidersFollowItsTransform) {
  GameObject* holder = scene.CreateObject("Holder");
  holder->transform().SetPosition({0, 5, 0});
  auto* held = holder->AddComponent<Rigidbody>();
  held->SetKinematic(true);
  GameObject* other = scene.CreateObject("OtherHolder", holder);
  other->transform().SetLocalPosition({0, 0, 4});  // the bone hangs clear of the ball
  auto* otherHeld = other->AddComponent<Rigidbody>();
  otherHeld->SetKinematic(true);
  GameObject* ball = Ball({0, 4, 0});
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  auto* spring = ball->AddComponent<SpringJoint>();
  spring->connectedBody = held;
  spring->spring = 200;
  spring->damper = 20;
  GameObject* bone = scene.CreateObject("Bone", other);
  bone->transform().SetLocalPosition({0, -0.6f, 0});
  auto* capsule = bone->AddComponent<CapsuleCollider>();
  capsule->radius = 0.1f;
  capsule->height = 0.6f;
  bone->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto* joint = bone->AddComponent<CharacterJoint>();
  joint->connectedBody = otherHeld;
  joint->anchor = {0, 0.3f, 0};
  Frames(30);
  holder->transform().SetPosition({6, 5, 0});
  Frames(1);
  EXPECT_NEAR(held->position().x, 6, 1e-4f);
  Frames(300);
  EXPECT_NEAR(ball->transform().position().x, 6, 0.1f);
  const Vec3 hinge = bone->transform().TransformPoint({0, 0.3f, 0});
  EXPECT_NEAR(glm::distance(hinge, Vec3(6, 4.7f, 4)), 0, 0.05f);
}

}  // namespace
}  // namespace test
