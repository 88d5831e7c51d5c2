// One 1/60 s physics step with 40 stickman-sized ragdolls of 11 bones each: falling, lying on
// the floor (asleep), and standing (every bone kinematic, bone colliders off).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace engine;

constexpr int kRagdolls = 40;
constexpr float kStep = 1.0f / 60;

struct Bone {
  const char* name;
  // A parent must stand earlier in the table than its children, because MakeRagdoll looks it up
  // among the bones it has already made.
  int parent;       // index into the bone table, -1 for the hips
  Vec3 local;       // position under the parent
  Vec3 halfLength;  // from the bone's origin to its far end, local
  float radius;
};

// Hips, spine, head, two arms and two legs of two bones each.
const Bone kBones[] = {
    {"Hips", -1, {0, 1.0f, 0}, {0, 0.1f, 0}, 0.14f},
    {"Spine", 0, {0, 0.15f, 0}, {0, 0.2f, 0}, 0.13f},
    {"Head", 1, {0, 0.45f, 0}, {0, 0.1f, 0}, 0.12f},
    {"ArmL.Upper", 1, {-0.2f, 0.35f, 0}, {-0.14f, 0, 0}, 0.05f},
    {"ArmL.Lower", 3, {-0.28f, 0, 0}, {-0.13f, 0, 0}, 0.045f},
    {"ArmR.Upper", 1, {0.2f, 0.35f, 0}, {0.14f, 0, 0}, 0.05f},
    {"ArmR.Lower", 5, {0.28f, 0, 0}, {0.13f, 0, 0}, 0.045f},
    {"LegL.Upper", 0, {-0.1f, -0.08f, 0}, {0, -0.21f, 0}, 0.07f},
    {"LegL.Lower", 7, {0, -0.42f, 0}, {0, -0.21f, 0}, 0.06f},
    {"LegR.Upper", 0, {0.1f, -0.08f, 0}, {0, -0.21f, 0}, 0.07f},
    {"LegR.Lower", 9, {0, -0.42f, 0}, {0, -0.21f, 0}, 0.06f},
};

// The bones stand in the order of kBones, so one index serves both; Respawn relies on that to put
// each bone back.
struct Ragdoll {
  GameObject* root = nullptr;
  std::vector<GameObject*> bones;
};

// Builds the ragdoll in one pass over kBones. Every bone hangs under its parent's object, and the
// hips hang under a root that has no body of its own.
Ragdoll MakeRagdoll(Scene& scene, const Vec3& at) {
  Ragdoll r;
  r.root = scene.CreateObject("Stickman");
  r.root->transform().SetPosition(at);
  for (const Bone& b : kBones) {
    GameObject* parent = b.parent < 0 ? r.root : r.bones[b.parent];
    GameObject* o = scene.CreateObject(b.name, parent);
    o->transform().SetLocalPosition(b.local);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    // halfLength leads to the middle of the capsule, so the bone is twice as long. An upper leg
    // gets 0.21 * 2 = 0.42, and a radius of 0.07 at each end makes the height 0.56.
    const float length = glm::length(b.halfLength) * 2;
    capsule->center = b.halfLength;
    capsule->radius = b.radius;
    capsule->height = length + 2 * b.radius;
    // Only the arm bones have an x part, so they lie along axis 0 and the rest along axis 1.
    capsule->direction = std::abs(b.halfLength.x) > 0 ? 0 : 1;
    auto* body = o->AddComponent<Rigidbody>();
    body->SetMass(2);
    // The hips start the chain and get no joint; every other bone is tied to its parent's body,
    // which already exists by now.
    if (b.parent >= 0) {
      auto* joint = o->AddComponent<CharacterJoint>();
      joint->connectedBody = r.bones[b.parent]->GetComponent<Rigidbody>();
      joint->axis = glm::normalize(b.halfLength);
      // The swing axis must not run along the joint's own axis, so the arms, which point along x,
      // take up and the upright bones take right.
      joint->swingAxis = std::abs(joint->axis.x) > 0.5f ? vec3::up : vec3::right;
    }
    r.bones.push_back(o);
  }
  return r;
}

struct Arena {
  explicit Arena(float height) : world(PhysicsWorld::Get(scene)) {
    GameObject* floor = scene.CreateObject("Floor");
    // The box is 1 thick, so a centre at -0.5 puts its top at y = 0.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {60, 1, 60};
    for (int i = 0; i < kRagdolls; ++i) {
      // Rows of eight, 2.5 apart: ragdoll 0 stands at x -9, z -5 and ragdoll 39 at x 8.5, z 5,
      // well inside the 60 by 60 floor.
      const Vec3 at((i % 8) * 2.5f - 9, height, (i / 8) * 2.5f - 5);
      ragdolls.push_back(MakeRagdoll(scene, at));
      spawn.push_back(at);
    }
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.PhysicsStep(kStep);
  }
  // Every ragdoll back up in the air, still, in its first pose.
  void Respawn() {
    for (std::size_t i = 0; i < ragdolls.size(); ++i) {
      Ragdoll& r = ragdolls[i];
      r.root->transform().SetPositionAndRotation(spawn[i], IdentityQuat());
      for (std::size_t b = 0; b < r.bones.size(); ++b) {
        r.bones[b]->transform().SetLocalPosition(kBones[b].local);
        // Local poses are enough, as the root has already been moved back and carries the whole
        // chain.
        r.bones[b]->transform().SetLocalRotation(IdentityQuat());
        auto* body = r.bones[b]->GetComponent<Rigidbody>();
        // Without this the speed of the last fall would carry over into the next one.
        body->SetVelocity(vec3::zero);
        body->SetAngularVelocity(vec3::zero);
      }
    }
  }

  // Must stay declared before world: members are initialised in this order, and world is fetched
  // from the scene.
  Scene scene;
  PhysicsWorld& world;
  std::vector<Ragdoll> ragdolls;
  std::vector<Vec3> spawn;
};

void BM_RagdollsFalling(benchmark::State& state) {
  Arena arena(3);
  int sinceSpawn = 0;
  for (auto _ : state) {
    // The step that brings the count to 90 respawns first and then runs from the fresh pose. The
    // respawn is kept out of the measured time.
    if (++sinceSpawn == 90) {  // 1.5 s: the fall, the impact, the first tumbling
      state.PauseTiming();
      arena.Respawn();
      sinceSpawn = 0;
      state.ResumeTiming();
    }
    arena.world.PhysicsStep(kStep);
  }
  // Read once after the loop, so it tells the state after the last step, not an average.
  state.counters["awake"] = arena.world.awakeBodyCount();
}
BENCHMARK(BM_RagdollsFalling)->Unit(benchmark::kMicrosecond);

void BM_RagdollsLying(benchmark::State& state) {
  Arena arena(1.5f);
  // Ten simulated seconds, spent before the timed loop starts.
  arena.Steps(600);  // fallen and gone to sleep
  for (auto _ : state) arena.world.PhysicsStep(kStep);
  state.counters["awake"] = arena.world.awakeBodyCount();
}
BENCHMARK(BM_RagdollsLying)->Unit(benchmark::kMicrosecond);

void BM_RagdollsStandingKinematic(benchmark::State& state) {
  // At height 0 the feet just clear the floor: the lower legs start at y 0.5, reach down to 0.08
  // and end 0.02 above it after their radius of 0.06.
  Arena arena(0);
  for (Ragdoll& r : arena.ragdolls) {
    for (GameObject* b : r.bones) {
      b->GetComponent<Rigidbody>()->SetKinematic(true);
      b->GetComponent<CapsuleCollider>()->SetEnabled(false);
    }
  }
  // Run ahead of the loop, so that whatever the first steps after the switch cost is not measured.
  arena.Steps(2);
  float t = 0;
  for (auto _ : state) {
    // The animation moves the bones a little every step.
    t += kStep;
    for (Ragdoll& r : arena.ragdolls) {
      // Bone 1 is the spine. The head and both arms hang under it, so six of the eleven bones move
      // while the hips and legs stay put.
      r.bones[1]->transform().SetLocalEulerAngles({0, 10 * std::sin(t), 0});
    }
    arena.world.PhysicsStep(kStep);
  }
}
BENCHMARK(BM_RagdollsStandingKinematic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
