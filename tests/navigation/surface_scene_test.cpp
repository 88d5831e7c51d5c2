// The bake from real colliders: what the level controller does when an arena has spawned.
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "nav_fixture.h"

using namespace engine;
using navtest::FlatDistance;

namespace {

constexpr int kGroundLayer = 9;
constexpr int kPropsLayer = 10;

// Adds a NavMeshSurface that gathers colliders from two layers. SetUp bakes nothing: a test places
// its boxes first and then calls BuildNavMesh, and checks the outcome through world.
struct SurfaceScene : navtest::NavScene {
  NavMeshSurface* surface = nullptr;

  void SetUp() override {
    GameObject* s = scene.CreateObject("NavigationSurface");
    surface = s->AddComponent<NavMeshSurface>();
    // One bit per layer, so 9 and 10 give 512 + 1024 = 1536; a box on layer 3 falls outside the
    // mask.
    surface->layerMask = (1u << kGroundLayer) | (1u << kPropsLayer);
  }

  BoxCollider* Box(const char* name, const Vec3& at, const Vec3& size, int layer) {
    GameObject* o = scene.CreateObject(name);
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    return c;
  }
  // Centred at y = -0.25 and 0.5 thick, so the top face is at y = 0. It reaches 15 m either way
  // from x.
  void Floor(float x = 0) { Box("floor", {x, -0.25f, 0}, {30, 0.5f, 30}, kGroundLayer); }
  // Covers x from -8 to 8 across the middle of the floor, which leaves 7 m to pass at either end.
  BoxCollider* Wall() { return Box("wall", {0, 1, 0}, {16, 2, 0.5f}, kPropsLayer); }
};

TEST_F(SurfaceScene, AgentWalksRoundAWallBakedFromColliders) {
  Floor();
  Wall();
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(surface->hasData());
  NavMeshAgent* a = MakeAgent({0, 0, -6}, 6, 30);
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->SetDestination({0, 0, 6}));
  bool throughWall = false;
  const int frames = RunUntil([&] {
    const Vec3 p = a->transform().position();
    // Tested after every frame against the wall's own footprint, so a brief crossing is caught
    // even if the agent ends up in the right place.
    if (std::abs(p.z) < 0.25f && std::abs(p.x) < 8.0f) throughWall = true;
    return FlatDistance(p, {0, 0, 6}) < 0.2f;
  });
  EXPECT_GT(frames, 0);
  EXPECT_FALSE(throughWall);
  EXPECT_NEAR(a->transform().position().y, 0, 0.02f) << "stands on the floor's top face";
}

TEST_F(SurfaceScene, OnlyEnabledSolidCollidersOfTheChosenLayersAreBaked) {
  Floor();
  // Each of these would block the straight way if it were baked.
  Box("other layer", {0, 1, 0}, {16, 2, 0.5f}, 3);
  // The flag is set after the collider was added, but before BuildNavMesh gathers its input.
  Box("trigger", {0, 1, 2}, {16, 2, 0.5f}, kPropsLayer)->isTrigger = true;
  Box("disabled", {0, 1, 4}, {16, 2, 0.5f}, kPropsLayer)->SetEnabled(false);
  BoxCollider* inactive = Box("inactive", {0, 1, -2}, {16, 2, 0.5f}, kPropsLayer);
  inactive->gameObject().SetActive(false);
  BoxCollider* loose = Box("loose crate", {0, 1, -4}, {16, 2, 0.5f}, kPropsLayer);
  loose->gameObject().AddComponent<Rigidbody>();
  ASSERT_TRUE(surface->BuildNavMesh());
  std::vector<Vec3> path;
  ASSERT_EQ(world.CalculatePath({0, 0, -10}, {0, 0, 10}, path), NavPathStatus::Complete);
  // Two points are just the start and the end, a straight line through the places of all five
  // boxes.
  EXPECT_EQ(path.size(), 2u);

  // Repeating the query with a wall of the same size on an accepted layer shows that such a box
  // does bend the path, so the straight one above came from the filtering.
  Wall();  // and a real one is
  ASSERT_TRUE(surface->BuildNavMesh());
  ASSERT_EQ(world.CalculatePath({0, 0, -10}, {0, 0, 10}, path), NavPathStatus::Complete);
  EXPECT_GT(path.size(), 2u);
}

TEST_F(SurfaceScene, RebakeAfterTheArenaIsReplaced) {
  Floor();
  Wall();
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* early = MakeAgent({60, 0, 0});
  EXPECT_FALSE(early->isOnNavMesh());

  // Level reload: the old arena goes, the next one spawns, the surface is baked again.
  for (GameObject* o : scene.rootObjects()) {
    if (o->name() == "floor" || o->name() == "wall") scene.Destroy(o);
  }
  // Destroy takes effect at the end of the frame, so one is run to let the old floor and wall go.
  Run(1);
  surface->RemoveData();
  EXPECT_FALSE(surface->hasData());
  Floor(60);
  ASSERT_TRUE(surface->BuildNavMesh());
  // The new floor spans x from 45 to 75 around the waiting agent, which must count as on it with
  // no frame run since the bake.
  EXPECT_TRUE(early->isOnNavMesh());
  ASSERT_TRUE(early->SetDestination({60, 0, 10}));
  EXPECT_GT(RunUntil([&] {
              return FlatDistance(early->transform().position(), {60, 0, 10}) < 0.2f;
            }),
            0);
  Vec3 p;
  EXPECT_FALSE(world.SamplePosition({0, 0, -6}, 1, p)) << "the old arena is gone";
}

TEST_F(SurfaceScene, NothingOnTheLayersIsReportedAndKeepsTheSurface) {
  Floor();
  ASSERT_TRUE(surface->BuildNavMesh());
  // No object is on layer 20, so the build finds nothing; it must return false and leave the
  // earlier data in place.
  surface->layerMask = 1u << 20;
  EXPECT_FALSE(surface->BuildNavMesh());
  EXPECT_TRUE(surface->hasData());
}

}  // namespace

// The level's bake is prepared when the arena spawns and taken 0.2 s later; the surface must be
// the one a bake on the spot gives, whatever happened in between.
TEST_F(SurfaceScene, APreparedBakeIsTakenOnlyForTheSameGeometry) {
  Floor();
  Wall();
  ASSERT_TRUE(surface->BuildNavMesh());
  // The polygon count of a bake on the spot is the yardstick for the prepared one further down.
  const int direct = world.polygonCount();
  // Without this, hasData would already be true and could not show that preparing alone installs
  // nothing.
  surface->RemoveData();

  surface->PrepareNavMesh();
  EXPECT_TRUE(world.hasPreparedBake());
  Run(3);
  EXPECT_FALSE(surface->hasData()) << "a prepared bake waits for the call";
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_FALSE(world.hasPreparedBake());
  EXPECT_EQ(world.polygonCount(), direct);
  std::vector<Vec3> path;
  ASSERT_EQ(world.CalculatePath({0, 0, -10}, {0, 0, 10}, path), NavPathStatus::Complete);
  EXPECT_GT(path.size(), 2u) << "goes round the wall";

  // The wall goes between the preparation and the call: the call bakes what is there.
  surface->PrepareNavMesh();
  for (GameObject* o : scene.rootObjects()) {
    if (o->name() == "wall") scene.Destroy(o);
  }
  // The wall has left the scene by now while the prepared bake still includes it, so the next call
  // has to drop that bake and build afresh.
  Run(1);
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_FALSE(world.hasPreparedBake());
  ASSERT_EQ(world.CalculatePath({0, 0, -10}, {0, 0, 10}, path), NavPathStatus::Complete);
  EXPECT_EQ(path.size(), 2u) << "the wall is not baked any more";
}

TEST_F(SurfaceScene, AnArenaReplacedThisFrameIsNotPartOfTheNextBake) {
  GameObject* oldArena = scene.CreateObject("old arena");
  // As a child of the old arena the wall goes with it, though Destroy is only called on the
  // parent.
  Wall()->gameObject().SetParent(oldArena);
  Floor();
  scene.Destroy(oldArena);  // the reload: gone at the frame's end, the next arena spawns now
  // Prepared in the same frame as the Destroy, when the wall is doomed but not yet removed; the
  // straight path at the end shows it was left out.
  surface->PrepareNavMesh();
  Run(1);
  ASSERT_TRUE(surface->BuildNavMesh());
  std::vector<Vec3> path;
  ASSERT_EQ(world.CalculatePath({0, 0, -10}, {0, 0, 10}, path), NavPathStatus::Complete);
  EXPECT_EQ(path.size(), 2u);
}

TEST_F(SurfaceScene, APreparedBakeOfNothingWalkableLeavesTheCallToReportIt) {
  // Layer 3 is not in the mask, so nothing is gathered. Preparing then leaves no bake behind, and
  // it is BuildNavMesh that returns the failure.
  Box("high shelf", {0, 1, 0}, {1, 1, 1}, 3);
  surface->PrepareNavMesh();
  EXPECT_FALSE(world.hasPreparedBake());
  EXPECT_FALSE(surface->BuildNavMesh());
}
