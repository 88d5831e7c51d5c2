/*
 * Bakes small made-up arenas into a navigation surface and checks the outcome by sampling points,
 * asking for paths and walking agents. A test fills a NavGeometry, passes it to world.Bake with a
 * set of NavBakeSettings and then queries that same world, so the answers come from the last bake
 * that was accepted. Refused bakes return false and must leave whatever surface stood before, or
 * none. One test also clears the world between two bakes to follow agents across the change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nav_fixture.h"

using namespace engine;
using navtest::FlatDistance;

namespace {

using Surface = navtest::NavScene;

NavGeometry Arena(float minX, float minZ, float maxX, float maxZ) {
  NavGeometry g;
  g.AddFloor(minX, minZ, maxX, maxZ);
  return g;
}

TEST_F(Surface, FloorIsWalkableUpToTheAgentRadiusFromItsEdge) {
  NavBakeSettings s;
  s.agentRadius = 0.5f;
  ASSERT_TRUE(world.Bake(Arena(-15, -15, 15, 15), s));
  EXPECT_GT(world.polygonCount(), 0);
  Vec3 p;
  ASSERT_TRUE(world.SamplePosition({0, 0, 0}, 0.1f, p));
  EXPECT_NEAR(p.y, 0, 0.02f) << "the surface lies on the floor, not a cell above it";
  // The floor ends at x = 15 and the radius is 0.5, so the walkable edge is at 14.5. The point
  // 14.9 lies past it and is pulled back by the 1.0 reach; the edge is only as exact as the grid,
  // hence one cell of slack each way.
  ASSERT_TRUE(world.SamplePosition({14.9f, 0, 0}, 1.0f, p));
  EXPECT_LE(p.x, 14.5f + s.cellSize);
  EXPECT_GE(p.x, 14.5f - s.cellSize);
  EXPECT_FALSE(world.SamplePosition({20, 0, 0}, 1.0f, p));
}

TEST_F(Surface, InsideOfATallBoxIsNotWalkableButALowStepIsWalkedOver) {
  NavGeometry g = Arena(-15, -15, 15, 15);
  g.AddBox({0, 1.5f, 0}, {4, 3, 4});      // taller than an agent, too high to climb
  g.AddBox({0, 0.15f, 8}, {6, 0.3f, 2});  // under the step height
  ASSERT_TRUE(world.Bake(g, {}));
  Vec3 p;
  // The box covers x and z from -2 to 2 and its top is at y = 3, so with a reach of 0.5 only a
  // surface wrongly left inside it could be found.
  EXPECT_FALSE(world.SamplePosition({0, 0.05f, 0}, 0.5f, p)) << "found " << p.x << "," << p.y;
  std::vector<Vec3> path;
  ASSERT_EQ(world.CalculatePath({0, 0, 4}, {0, 0, 12}, path), NavPathStatus::Complete);
  float highest = 0;
  for (const Vec3& c : path) highest = std::max(highest, c.y);
  EXPECT_LT(FlatDistance(path.front(), {0, 0, 4}) + FlatDistance(path.back(), {0, 0, 12}), 0.1f);
  EXPECT_LE(path.size(), 4u) << "walks over the step rather than round it";
}

// A 2 m high platform on the far side, reached only by a ramp of the given slope.
NavGeometry RampArena(float slopeDegrees) {
  NavGeometry g = Arena(-10, -10, 10, 10);
  g.AddBox({0, 1, 7.5f}, {20, 2, 5});  // platform from z = 5 to 10
  const float rad = slopeDegrees * 3.14159265f / 180.0f;
  // Horizontal length of a ramp that climbs 2 m: at 25 degrees about 4.29, putting its foot at z =
  // 0.71; at 60 degrees about 1.15, with the foot at z = 3.85.
  const float run = 2.0f / std::tan(rad);
  const std::vector<Vec3> v = {{-2, 0, 5 - run}, {2, 0, 5 - run}, {2, 2, 5}, {-2, 2, 5}};
  // Both triangles are wound so that their normals point up.
  g.Append(v, {0, 3, 2, 0, 2, 1}, false);
  return g;
}

TEST_F(Surface, RampWithinTheMaxSlopeLeadsUpAndASteeperOneDoesNot) {
  std::vector<Vec3> path;
  ASSERT_TRUE(world.Bake(RampArena(25), {}));
  ASSERT_EQ(world.CalculatePath({0, 0, -8}, {0, 2, 8}, path), NavPathStatus::Complete);
  EXPECT_NEAR(path.back().y, 2.0f, 0.02f);

  ASSERT_TRUE(world.Bake(RampArena(60), {}));
  // Partial and failed paths both pass here; only a complete one would mean the steep ramp was
  // climbed.
  EXPECT_NE(world.CalculatePath({0, 0, -8}, {0, 2, 8}, path), NavPathStatus::Complete);
}

struct BadSettings {
  const char* name;
  NavBakeSettings settings;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadSettings; without it a failing case is shown as raw bytes instead of its name.
void PrintTo(const BadSettings& b, std::ostream* os) {
  *os << b.name;
}

class BakeRejects : public navtest::NavScene, public ::testing::WithParamInterface<BadSettings> {};

TEST_P(BakeRejects, BadSettingsAndKeepsTheSurfaceThereWas) {
  ASSERT_TRUE(world.Bake(Arena(-5, -5, 5, 5), {}));
  const int polygons = world.polygonCount();
  // The arena offered is ten times as wide as the standing one, so a swap would make (30, 30)
  // walkable, which is 25 m outside the old floor on both axes.
  EXPECT_FALSE(world.Bake(Arena(-50, -50, 50, 50), GetParam().settings));
  EXPECT_TRUE(world.hasSurface());
  EXPECT_EQ(world.polygonCount(), polygons);
  Vec3 p;
  EXPECT_FALSE(world.SamplePosition({30, 0, 30}, 1, p)) << "the rejected arena must not be in";
}

// Starts from the defaults and changes only what the case is about. The parameter is a plain
// function pointer, so the lambdas passed in cannot capture.
NavBakeSettings With(void (*change)(NavBakeSettings&)) {
  NavBakeSettings s;
  change(s);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BakeRejects,
    ::testing::Values(
        BadSettings{"zero radius", With([](NavBakeSettings& s) { s.agentRadius = 0; })},
        BadSettings{"negative height", With([](NavBakeSettings& s) { s.agentHeight = -1; })},
        BadSettings{"vertical slope", With([](NavBakeSettings& s) { s.maxSlope = 95; })},
        BadSettings{"tiny cells", With([](NavBakeSettings& s) { s.cellSize = 0.001f; })},
        BadSettings{"NaN cell height", With([](NavBakeSettings& s) { s.cellHeight = NAN; })},
        BadSettings{"tiny tiles", With([](NavBakeSettings& s) { s.tileCells = 4; })},
        BadSettings{"radius beyond 5 m", With([](NavBakeSettings& s) { s.agentRadius = 200; })},
        BadSettings{"radius too many cells", With([](NavBakeSettings& s) {
                      // The radius comes to 5 / 0.05 = 100 cells, the same number as tileCells.
                      s.agentRadius = 5;
                      s.cellSize = 0.05f;
                      s.tileCells = 100;
                    })},
        BadSettings{"step above the head", With([](NavBakeSettings& s) { s.stepHeight = 3; })}));

TEST_F(Surface, NothingToBakeIsRefused) {
  EXPECT_FALSE(world.Bake(NavGeometry{}, {}));
  EXPECT_FALSE(world.hasSurface());
  NavGeometry wallsOnly;
  // The triangle stands upright in the plane x = 0, so the geometry is not empty yet offers
  // nothing to stand on.
  wallsOnly.Append({{0, 0, 0}, {0, 3, 0}, {0, 3, 3}}, {0, 1, 2}, false);
  EXPECT_FALSE(world.Bake(wallsOnly, {}));
  NavBakeSettings wide;
  // The floor reaches only 3 m from its centre, so taking 4 m off each edge leaves nothing.
  wide.agentRadius = 4;
  EXPECT_FALSE(world.Bake(Arena(-3, -3, 3, 3), wide)) << "the agent does not fit on the floor";
}

TEST_F(Surface, AfterRemovingDataAndBakingAnotherArenaANewAgentWalksTheNewOne) {
  ASSERT_TRUE(world.Bake(Arena(-10, -10, 10, 10), {}));
  NavMeshAgent* old = MakeAgent({0, 0, 0});
  ASSERT_TRUE(old->isOnNavMesh());
  // An agent waiting where the next arena will be, before it exists.
  NavMeshAgent* early = MakeAgent({105, 0, 5});
  EXPECT_FALSE(early->isOnNavMesh());

  world.Clear();
  EXPECT_FALSE(world.hasSurface());
  EXPECT_FALSE(old->isOnNavMesh());
  // With no surface the agent must not drift or fall, so its position is compared exactly.
  Run(5);
  EXPECT_EQ(old->transform().position(), Vec3(0));

  NavGeometry next = Arena(100, -10, 130, 10);
  // The wall spans z from -7 to 7 on a floor from -10 to 10, leaving 3 m at each end and blocking
  // the straight line from x = 105 to 125.
  next.AddBox({115, 1, 0}, {1, 2, 14});  // a wall across the middle, open at both ends
  ASSERT_TRUE(world.Bake(next, {}));
  EXPECT_FALSE(old->isOnNavMesh()) << "the old arena is gone";
  EXPECT_TRUE(early->isOnNavMesh()) << "agents created before a bake find the new surface";

  NavMeshAgent* fresh = MakeAgent({105, 0, 0}, 6, 30);
  ASSERT_TRUE(fresh->isOnNavMesh());
  ASSERT_TRUE(fresh->SetDestination({125, 0, 0}));
  EXPECT_GT(RunUntil([&] {
              return FlatDistance(fresh->transform().position(), {125, 0, 0}) < 0.2f;
            }),
            0);
  EXPECT_FALSE(old->SetDestination({5, 0, 5}));
}

}  // namespace
