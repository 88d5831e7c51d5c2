#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/navigation/nav_mesh_obstacle.h"
#include "nav_fixture.h"

using namespace engine;
using navtest::FlatDistance;

namespace {

struct Obstacle : navtest::NavScene {
  void SetUp() override {
    NavGeometry g;
    g.AddFloor(-15, -15, 15, 15);
    Bake(g);
  }

  NavMeshObstacle* MakeBox(const Vec3& at, const Vec3& size, float yawDegrees = 0) {
    GameObject* o = scene.CreateObject("crate");
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({0, yawDegrees, 0});
    auto* ob = o->AddComponent<NavMeshObstacle>();
    ob->size = size;
    return ob;
  }

  // Whether a polyline crosses the rectangle |x - c.x| < hx, |z - c.z| < hz.
  static bool Crosses(const std::vector<Vec3>& path, const Vec3& c, float hx, float hz) {
    for (std::size_t i = 1; i < path.size(); ++i) {
      for (float t = 0; t <= 1.0f; t += 0.01f) {
        const Vec3 p = glm::mix(path[i - 1], path[i], t);
        if (std::abs(p.x - c.x) < hx && std::abs(p.z - c.z) < hz) return true;
      }
    }
    return false;
  }
};

TEST_F(Obstacle, CarvingBoxOnTheStraightPathMakesThePathGoRoundIt) {
  std::vector<Vec3> path;
  ASSERT_EQ(world.CalculatePath({0, 0, -10}, {0, 0, 10}, path), NavPathStatus::Complete);
  EXPECT_EQ(path.size(), 2u);

  NavMeshObstacle* box = MakeBox({0, 0.5f, 0}, {3, 1, 1});
  Run(2);
  ASSERT_EQ(world.CalculatePath({0, 0, -10}, {0, 0, 10}, path), NavPathStatus::Complete);
  EXPECT_GT(path.size(), 2u);
  EXPECT_FALSE(Crosses(path, {0, 0, 0}, 1.5f, 0.5f));

  // Moved out of the way: the straight path is back.
  box->transform().SetPosition({10, 0.5f, 0});
  Run(2);
  ASSERT_EQ(world.CalculatePath({0, 0, -10}, {0, 0, 10}, path), NavPathStatus::Complete);
  EXPECT_EQ(path.size(), 2u);
  ASSERT_EQ(world.CalculatePath({10, 0, -10}, {10, 0, 10}, path), NavPathStatus::Complete);
  EXPECT_GT(path.size(), 2u);

  // Removed: the ground there is given back.
  scene.Destroy(&box->gameObject());
  Run(2);
  ASSERT_EQ(world.CalculatePath({10, 0, -10}, {10, 0, 10}, path), NavPathStatus::Complete);
  EXPECT_EQ(path.size(), 2u);
}

TEST_F(Obstacle, WalkingAgentSteersRoundACrateDroppedOnItsWay) {
  NavMeshAgent* a = MakeAgent({0, 0, -10}, 5, 20);
  a->SetDestination({0, 0, 10});
  Run(30);
  MakeBox({0.3f, 0.5f, 0}, {2, 1, 2});
  bool entered = false;
  const int frames = RunUntil([&] {
    const Vec3 p = a->transform().position();
    // Its centre stays at least most of its radius clear of the crate.
    if (std::abs(p.x - 0.3f) < 1.3f && std::abs(p.z) < 1.3f) entered = true;
    return FlatDistance(p, {0, 0, 10}) < 0.2f;
  });
  EXPECT_GT(frames, 0);
  EXPECT_FALSE(entered);
}

TEST_F(Obstacle, TurnedBoxIsCutAlongItsOwnAxes) {
  MakeBox({0, 0.5f, 0}, {10, 1, 1}, 45);
  Run(2);
  const Vec3 alongBox = glm::normalize(QuatFromEuler({0, 45, 0}) * vec3::right);
  const Vec3 across = Vec3(-alongBox.z, 0, alongBox.x);
  Vec3 p;
  EXPECT_FALSE(world.SamplePosition(alongBox * 3.0f, 0.2f, p)) << "on the box's long axis";
  EXPECT_FALSE(world.SamplePosition(-alongBox * 3.0f, 0.2f, p));
  // Beside the box but inside its world-aligned bounds: still walkable.
  EXPECT_TRUE(world.SamplePosition(across * 2.5f, 0.2f, p));
  EXPECT_TRUE(world.SamplePosition(-across * 2.5f, 0.2f, p));
}

// Every new cut rebuilds the tiles it touches, so only a change that shifts the cut's outline is
// cut anew; one that leaves it where it was is not.
TEST_F(Obstacle, OnlyAChangeThatShiftsTheCutsOutlineCutsItAnew) {
  struct Case {
    const char* what;
    Vec3 size;
    std::function<void(Transform&)> change;
    bool cutAnew;
  };
  const Case cases[] = {
      {"moved 5 cm",
       {3, 1, 1},
       [](Transform& t) { t.SetPosition(t.position() + Vec3(0.05f, 0, 0)); },
       false},
      {"moved 30 cm",
       {3, 1, 1},
       [](Transform& t) { t.SetPosition(t.position() + Vec3(0.3f, 0, 0)); },
       true},
      {"rocked 8 degrees where it lies",
       {1, 1, 1},
       [](Transform& t) {
         t.SetEulerAngles({8, 0, 0});
       },
       false},
      {"turned 20 degrees",
       {3, 1, 1},
       [](Transform& t) {
         t.SetEulerAngles({0, 20, 0});
       },
       true},
      {"square base turned a quarter round",
       {2, 1, 2},
       [](Transform& t) {
         t.SetEulerAngles({0, 90, 0});
       },
       false},
      {"long box turned a quarter round",
       {3, 1, 1},
       [](Transform& t) {
         t.SetEulerAngles({0, 90, 0});
       },
       true},
      {"long box turned half round",
       {3, 1, 1},
       [](Transform& t) {
         t.SetEulerAngles({0, 180, 0});
       },
       false},
      {"lifted 20 cm",
       {3, 1, 1},
       [](Transform& t) { t.SetPosition(t.position() + Vec3(0, 0.2f, 0)); },
       false},
      {"grown by half", {1, 1, 1}, [](Transform& t) { t.SetLocalScale(Vec3(1.5f)); }, true},
  };
  for (const Case& c : cases) {
    NavMeshObstacle* box = MakeBox({0, 0.5f, 0}, c.size);
    Run(2);
    ASSERT_EQ(box->cutsMade(), 1) << c.what;
    c.change(box->transform());
    Run(2);
    EXPECT_EQ(box->cutsMade(), c.cutAnew ? 2 : 1) << c.what;
    EXPECT_TRUE(box->isCarved()) << c.what;
    scene.Destroy(&box->gameObject());
    Run(2);
  }
}

TEST_F(Obstacle, AGrowingCapsuleIsCutToItsNewSize) {
  GameObject* o = scene.CreateObject("food");
  o->transform().SetPosition({2, 0.6f, 2});
  auto* ob = o->AddComponent<NavMeshObstacle>();
  ob->shape = NavMeshObstacle::Shape::Capsule;
  ob->radius = 0.4f;
  ob->height = 1.2f;
  Run(2);
  Vec3 p;
  EXPECT_TRUE(world.SamplePosition({3.3f, 0, 2}, 0.1f, p));
  o->transform().SetLocalScale({2, 1, 2});
  Run(2);
  EXPECT_EQ(ob->cutsMade(), 2);
  EXPECT_FALSE(world.SamplePosition({3.3f, 0, 2}, 0.1f, p))
      << "within the grown radius + agent radius";
}

TEST_F(Obstacle, CapsuleIsCutAsItsCylinderWidenedByTheAgentRadius) {
  GameObject* o = scene.CreateObject("food");
  o->transform().SetPosition({2, 0.6f, 2});
  auto* ob = o->AddComponent<NavMeshObstacle>();
  ob->shape = NavMeshObstacle::Shape::Capsule;
  ob->radius = 0.6f;
  ob->height = 1.2f;
  Run(2);
  Vec3 p;
  EXPECT_FALSE(world.SamplePosition({2, 0, 2}, 0.3f, p));
  EXPECT_FALSE(world.SamplePosition({2.9f, 0, 2}, 0.1f, p)) << "within radius + agent radius";
  EXPECT_TRUE(world.SamplePosition({3.6f, 0, 2}, 0.1f, p));
}

TEST_F(Obstacle, DisablingGivesTheGroundBackAndEnablingCutsItAgain) {
  NavMeshObstacle* box = MakeBox({0, 0.5f, 0}, {2, 1, 2});
  Run(2);
  Vec3 p;
  EXPECT_FALSE(world.SamplePosition({0, 0, 0}, 0.2f, p));
  EXPECT_TRUE(box->isCarved());
  box->SetEnabled(false);
  EXPECT_FALSE(box->isCarved());
  Run(2);
  EXPECT_TRUE(world.SamplePosition({0, 0, 0}, 0.2f, p));
  box->SetEnabled(true);
  Run(2);
  EXPECT_FALSE(world.SamplePosition({0, 0, 0}, 0.2f, p));
  box->carving = false;
  Run(2);
  EXPECT_TRUE(world.SamplePosition({0, 0, 0}, 0.2f, p));
  box->carving = true;
  Run(2);
  EXPECT_FALSE(world.SamplePosition({0, 0, 0}, 0.2f, p));
}

TEST_F(Obstacle, ObstacleFromBeforeABakeIsCutIntoTheNewSurface) {
  MakeBox({20, 0.5f, 0}, {2, 1, 2});
  NavGeometry next;
  next.AddFloor(10, -10, 30, 10);
  ASSERT_TRUE(world.Bake(next, {}));
  Vec3 p;
  EXPECT_FALSE(world.SamplePosition({20, 0, 0}, 0.2f, p));
  EXPECT_FALSE(world.DebugLines().obstacles.empty());
}

TEST_F(Obstacle, AnAgentSentIntoACutStopsAtItsRim) {
  MakeBox({5, 0.5f, 0}, {1, 1, 1});
  Run(2);
  NavMeshAgent* a = MakeAgent({-5, 0, 0}, 5, 20);
  ASSERT_TRUE(a->SetDestination({5, 0.5f, 0}));  // the food's own position
  ASSERT_GT(RunUntil([&] { return Halted(*a); }), 0);
  EXPECT_LT(FlatDistance(a->transform().position(), {5, 0, 0}), 1.2f);
}

TEST_F(Obstacle, AGoalAskedForAgainAfterACutLandsOnItGoesToTheCutsRim) {
  NavMeshAgent* a = MakeAgent({-5, 0, 0}, 2, 20);
  Run(1);
  const Vec3 goal{5, 0, 0};
  ASSERT_TRUE(a->SetDestination(goal));
  Run(10);  // under way, its path found
  // Asked for every frame while nothing changes: the goal stays where it was put.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_LT(FlatDistance(a->destination(), goal), 0.05f);
    Run(1);
  }
  NavMeshObstacle* box = MakeBox(goal + Vec3(0, 0.5f, 0), {1, 1, 1});
  Run(2);  // cut into the surface
  ASSERT_TRUE(a->SetDestination(goal));
  // The same point now lies in the cut: the goal is taken to its rim, not kept from before.
  EXPECT_GT(FlatDistance(a->destination(), goal), 0.5f);
  ASSERT_GT(RunUntil([&] { return Halted(*a); }), 0);
  EXPECT_GT(FlatDistance(a->transform().position(), goal), 0.5f);
  EXPECT_LT(FlatDistance(a->transform().position(), goal), 1.2f);
  // The box taken away: the agent still heads for the rim, but the point asked for is free now.
  scene.Destroy(&box->gameObject());
  Run(2);
  ASSERT_TRUE(a->SetDestination(goal));
  EXPECT_LT(FlatDistance(a->destination(), goal), 0.05f);
  ASSERT_GT(RunUntil([&] { return Halted(*a); }), 0);
  EXPECT_LT(FlatDistance(a->transform().position(), goal), 0.3f);
}

}  // namespace

// Loose items spend long stretches where no tile is (falling in from above, flung off the edge,
// dropping through the kill volume), moving every frame. None of that may use up the cuts.
struct ObstacleSlots : Obstacle {
  NavMeshObstacle* MakeItem(const Vec3& at) { return MakeBox(at, {0.6f, 0.6f, 0.6f}); }

  void DestroyAll() {
    for (NavMeshObstacle* o : scene.FindObjectsOfType<NavMeshObstacle>(true)) {
      scene.Destroy(&o->gameObject());
    }
  }

  // A fresh box on the floor still cuts it, and only live cuts hold slots once settled.
  void ExpectANewBoxStillCarves(int liveCuts) {
    MakeBox({-8, 0.5f, -8}, {2, 1, 2});
    Run(3);
    Vec3 p;
    EXPECT_FALSE(world.SamplePosition({-8, 0, -8}, 0.2f, p)) << "the new box is not cut";
    EXPECT_EQ(world.carvingSlotsInUse(), liveCuts + 1);
  }
};

struct Flight {
  const char* name;
  Vec3 start;
  Vec3 velocity;  // [Units: m/s]
  bool overTheFloor;
};
void PrintTo(const Flight& f, std::ostream* os) {
  *os << f.name;
}

struct ObstacleFlight : ObstacleSlots, ::testing::WithParamInterface<Flight> {};

TEST_P(ObstacleFlight, MovingEveryFrameForLongHoldsAtMostOneCut) {
  const Flight& f = GetParam();
  NavMeshObstacle* item = MakeItem(f.start);
  Vec3 p = f.start;
  for (int i = 0; i < 60 * 20; ++i) {
    p += f.velocity * static_cast<float>(navtest::kFrame);
    item->transform().SetPosition(p);
    Run(1);
    ASSERT_LE(world.carvingSlotsInUse(), 2) << "frame " << i;
  }
  EXPECT_EQ(item->isCarved(), f.overTheFloor);
  ExpectANewBoxStillCarves(f.overTheFloor ? 1 : 0);
  DestroyAll();
  Run(3);
  EXPECT_EQ(world.carvingSlotsInUse(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacle, ObstacleFlight,
    ::testing::Values(Flight{"HighAboveTheFloor", {-12, 20, 0}, {0.8f, 0, 0}, false},
                      Flight{"BeyondTheEdge", {40, 0.5f, -12}, {0, 0, 0.8f}, false},
                      Flight{"FallingBelowTheFloor", {5, -1, 5}, {0, -6, 0}, false},
                      Flight{"SlidingOverTheFloor", {-12, 0.5f, 3}, {0.8f, 0, 0}, true}),
    [](const ::testing::TestParamInfo<Flight>& flight) { return std::string(flight.param.name); });

TEST_F(ObstacleSlots, PickUpDropDeliverAndRebakeCyclesGiveEveryCutBack) {
  NavGeometry g;
  g.AddFloor(-15, -15, 15, 15);
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    NavMeshObstacle* resting = MakeItem({4, 0.3f, 4});
    for (int item = 0; item < 30; ++item) {
      // Drops out of a portal, is caught in the air, thrown, caught again and delivered.
      NavMeshObstacle* box = MakeItem({0, 6, 0});
      for (float y = 6; y > 3; y -= 0.2f) {
        box->transform().SetPosition({0, y, 0});
        Run(1);
      }
      box->SetEnabled(false);
      Run(2);
      box->transform().SetPosition({3, 4, 0});
      box->SetEnabled(true);
      for (int i = 0; i < 5; ++i) {
        box->transform().Translate({0.5f, 0.2f, 0});
        Run(1);
      }
      box->SetEnabled(false);
      Run(1);
      scene.Destroy(&box->gameObject());
      Run(1);
    }
    EXPECT_TRUE(resting->isCarved());
    ExpectANewBoxStillCarves(1);
    // The level reloads: the surface goes, the arena with it, and a new one is baked.
    MakeItem({6, 5, 6})->SetEnabled(false);
    world.Clear();
    DestroyAll();
    Run(12);
    ASSERT_TRUE(world.Bake(g, {}));
    EXPECT_EQ(world.carvingSlotsInUse(), 0);
  }
}
