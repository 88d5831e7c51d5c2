// A ragdoll lying on the floor: it must stop costing anything once still, and wake when hit.
#include <cmath>

#include "physics/physics_fixture.h"

namespace test {
namespace {

// A stickman's bones: each points along its own +y, a capsule from its joint to its far end.
struct BoneSpec {
  const char* name;
  int parent;  // index in the table, -1 for the hips
  Vec3 at;     // joint, under the parent (the hips: under the root)
  float length;
  float radius;
  float mass;
  float pitch;  // [Units: deg] about x, from the parent's frame; 180 points down
  float roll;   // [Units: deg] about z
};

const BoneSpec kBones[] = {
    {"Hips", -1, {0, 1.0f, 0}, 0.2f, 0.14f, 4.0f, 0, 0},
    {"Spine", 0, {0, 0.2f, 0}, 0.4f, 0.12f, 4.5f, 0, 0},
    {"Head", 1, {0, 0.45f, 0}, 0.2f, 0.12f, 2.0f, 0, 0},
    {"UpperArm.L", 1, {-0.15f, 0.35f, 0}, 0.28f, 0.05f, 1.2f, 0, 90},
    {"LowerArm.L", 3, {0, 0.3f, 0}, 0.26f, 0.045f, 0.9f, 0, 0},
    {"UpperArm.R", 1, {0.15f, 0.35f, 0}, 0.28f, 0.05f, 1.2f, 0, -90},
    {"LowerArm.R", 5, {0, 0.3f, 0}, 0.26f, 0.045f, 0.9f, 0, 0},
    {"UpperLeg.L", 0, {-0.1f, 0, 0}, 0.42f, 0.07f, 2.2f, 180, 0},
    {"LowerLeg.L", 7, {0, 0.44f, 0}, 0.42f, 0.06f, 1.6f, 0, 0},
    {"UpperLeg.R", 0, {0.1f, 0, 0}, 0.42f, 0.07f, 2.2f, 180, 0},
    {"LowerLeg.R", 9, {0, 0.44f, 0}, 0.42f, 0.06f, 1.6f, 0, 0},
};

class RagdollSleepTest : public PhysicsTest {
 protected:
  // Built standing under `root`, then the root is laid down face up just above the floor.
  void BuildRagdoll(bool ignoreLengthwiseSpin, float height = 0.25f, Vec3 push = vec3::zero) {
    GameObject* root = scene.CreateObject("Stickman");
    for (const BoneSpec& spec : kBones) {
      GameObject* parent = spec.parent < 0 ? root : bones[spec.parent];
      GameObject* bone = scene.CreateObject(spec.name, parent);
      bone->transform().SetLocalPosition(spec.at);
      bone->transform().SetLocalRotation(QuatFromEuler({spec.pitch, 0, spec.roll}));
      const Vec3 centre{0, spec.length / 2, 0};
      if (spec.parent < 0) {
        auto* c = bone->AddComponent<BoxCollider>();
        c->size = {0.32f, spec.length + spec.radius, 0.2f};
        c->center = centre;
      } else if (std::string(spec.name) == "Head") {
        auto* c = bone->AddComponent<SphereCollider>();
        c->radius = spec.radius;
        c->center = centre;
      } else {
        auto* c = bone->AddComponent<CapsuleCollider>();
        c->radius = spec.radius;
        c->height = spec.length + spec.radius;
        c->center = centre;
      }
      auto* body = bone->AddComponent<Rigidbody>();
      body->SetMass(spec.mass);
      body->SetDrag(0.05f);
      body->SetAngularDrag(6);
      body->SetSleepDelay(0.5f);
      body->SetSleepIgnoresLengthwiseSpin(ignoreLengthwiseSpin);
      if (spec.parent >= 0) {
        auto* joint = bone->AddComponent<CharacterJoint>();
        joint->connectedBody = bones[spec.parent]->GetComponent<Rigidbody>();
        joint->axis = {0, 1, 0};
        joint->swingAxis = {1, 0, 0};
        joint->twistLimit = 25;
        joint->swing1Limit = 70;
        joint->swing2Limit = 40;
      }
      bones.push_back(bone);
      bodies.push_back(body);
    }
    root->transform().SetPositionAndRotation({0, height, -1}, QuatFromEuler({-90, 0, 0}));
    for (Rigidbody* b : bodies) b->SetVelocity(push);
  }

  int Asleep() const {
    int n = 0;
    for (const Rigidbody* b : bodies) n += b->IsSleeping();
    return n;
  }

  // Frames until every bone sleeps, or -1 if that takes longer than `most`.
  int FramesToSleep(int most) {
    for (int f = 1; f <= most; ++f) {
      Frames(1);
      if (Asleep() == static_cast<int>(bodies.size())) return f;
    }
    return -1;
  }

  std::vector<GameObject*> bones;
  std::vector<Rigidbody*> bodies;
};

// Dropped or thrown down, it comes to rest and sleeps within a few seconds; a ball rolled into it
// wakes it and moves it, and it sleeps again once still.
TEST_F(RagdollSleepTest, ALyingRagdollFallsAsleepWithinAFewSecondsAndWakesWhenHit) {
  struct Case {
    float height;
    Vec3 push;
  };
  for (const Case& c : {Case{0.25f, {0, 0, 0}}, Case{1.5f, {3, 2, 0}}, Case{3, {6, 4, 2}}}) {
    SCOPED_TRACE(testing::Message() << "thrown from " << c.height << " m at " << c.push.x);
    Floor();
    BuildRagdoll(true, c.height, c.push);
    const int frames = FramesToSleep(60 * 4);
    EXPECT_GT(frames, 30);  // not while still moving
    ASSERT_GT(frames, 0);
    std::vector<Vec3> before;
    for (GameObject* b : bones) before.push_back(b->transform().position());
    const Vec3 hips = before[0];
    // Rolled in from the side at the hips.
    GameObject* ball = Ball(Vec3(hips.x - 2, 0.2f, hips.z), 0.2f);
    ball->GetComponent<Rigidbody>()->SetMass(5);
    ball->GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
    int woke = -1;
    for (int f = 1; f <= 60 && woke < 0; ++f) {
      Frames(1);
      if (Asleep() < static_cast<int>(bodies.size())) woke = f;
    }
    EXPECT_GT(woke, 6);  // not before the ball gets there, about 0.2 s
    Frames(20);
    float moved = 0;
    for (std::size_t i = 0; i < bones.size(); ++i) {
      moved = std::max(moved, glm::distance(bones[i]->transform().position(), before[i]));
    }
    EXPECT_GT(moved, 0.01f);
    scene.Destroy(ball);  // a ball left rolling against it would keep their island awake
    EXPECT_GT(FramesToSleep(60 * 4), 0);
    scene.Destroy(scene.Find("Stickman"));
    scene.Destroy(scene.Find("Floor"));
    Frames(1);
    bones.clear();
    bodies.clear();
  }
}

// The rule on one capsule, far from anything: spin about its length keeps it awake only without
// the setting; any other turning keeps it awake either way.
TEST_F(PhysicsTest, SpinAboutACapsulesLengthKeepsItAwakeOnlyWithoutTheSetting) {
  struct Case {
    bool ignore;
    Vec3 spin;  // [Units: deg/s] world; the capsule lies along world x
    bool sleeps;
  };
  const Case cases[] = {
      {false, {300, 0, 0}, false},  {true, {300, 0, 0}, true}, {true, {0, 300, 0}, false},
      {true, {300, 0, 300}, false}, {true, {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ignore " << c.ignore << ", spin " << c.spin.x << " "
                                    << c.spin.y << " " << c.spin.z);
    GameObject* o = scene.CreateObject("Limb");
    // Its capsule along its own y, the object turned so that y lies along world x.
    o->transform().SetRotation(QuatFromEuler({0, 0, -90}));
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = 0.05f;
    capsule->height = 0.5f;
    capsule->center = {0, 0.25f, 0};
    auto* body = o->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetAngularDrag(0);
    body->SetSleepDelay(0.5f);
    body->SetSleepIgnoresLengthwiseSpin(c.ignore);
    body->SetAngularVelocity(c.spin);
    Frames(60);
    EXPECT_EQ(body->IsSleeping(), c.sleeps);
    scene.Destroy(o);
    Frames(1);
  }
}

}  // namespace
}  // namespace test
