/*
 * Checks how navigation agents move over a baked surface: finding a way round walls, braking,
 * turning, warping, avoiding each other and sharing a crowd of limited size. A fixture bakes a
 * floor first, because an agent can only be placed on a surface that exists. A test then makes
 * agents, gives them destinations and steps frames, either a fixed number or until a condition
 * holds, and reads the results from the agents' transforms. Outside changes to a transform are
 * picked up by the next frame, so such tests run one before looking. The last test plays the same
 * seeded crowd twice and compares every position.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "nav_fixture.h"

using namespace engine;
using navtest::FlatDistance;

namespace {

// An open floor of 30 by 30 m around the origin at height 0, with nothing in the way, so the
// straight line is the shortest route between two points on it.
struct Agent : navtest::NavScene {
  void SetUp() override {
    NavGeometry g;
    g.AddFloor(-15, -15, 15, 15);
    Bake(g);
  }
};

struct AgentBehindWall : navtest::NavScene {
  void SetUp() override {
    NavGeometry g;
    g.AddFloor(-15, -15, 15, 15);
    // The wall is half a metre thick and leaves 9 m of floor free at each end, so a way round
    // exists on both sides.
    g.AddBox({0, 1, 0}, {12, 2, 0.5f});  // x from -6 to 6, across the straight way
    Bake(g);
  }
};

TEST_F(AgentBehindWall, ReachesTheFarSideByGoingRoundTheWall) {
  NavMeshAgent* a = MakeAgent({0, 0, -5}, 5, 20);
  ASSERT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(a->SetDestination({0, 0, 5}));
  float widest = 0;
  bool crossedThroughWall = false;
  const int frames = RunUntil([&] {
    const Vec3 p = a->transform().position();
    widest = std::max(widest, std::abs(p.x));
    // The wall spans z from -0.25 to 0.25, so a position inside that band with x within 6 m of the
    // middle can only be inside the wall.
    if (std::abs(p.z) < 0.25f && std::abs(p.x) < 6.0f) crossedThroughWall = true;
    return FlatDistance(p, {0, 0, 5}) < 0.2f && navtest::NavScene::Halted(*a);
  });
  // A count of zero or less stands for a condition that was not met in time, which is why the
  // tests check for more than 0.
  ASSERT_GT(frames, 0) << "never arrived; stuck at " << a->transform().position().x << ", "
                       << a->transform().position().z;
  EXPECT_FALSE(crossedThroughWall);
  EXPECT_GT(widest, 6.0f);
  EXPECT_NEAR(a->transform().position().y, 0.0f, 0.02f);
}

struct StopCase {
  float stoppingDistance, speed, acceleration;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << "stop " << c.stoppingDistance << " m, speed " << c.speed << ", acceleration "
      << c.acceleration;
}

class AgentStops : public Agent, public ::testing::WithParamInterface<StopCase> {};

TEST_P(AgentStops, WithinItsStoppingDistanceAndNotFarShortOfIt) {
  const StopCase c = GetParam();
  NavMeshAgent* a = MakeAgent({-10, 0, -10}, c.speed, c.acceleration);
  a->stoppingDistance = c.stoppingDistance;
  const Vec3 goal(8, 0, 6);
  ASSERT_TRUE(a->SetDestination(goal));
  Run(5);
  // The goal is sqrt(18² + 16²), about 24.1 m, away. Even at 10 m/s five frames cover less than a
  // metre, so a smaller remaining distance would mean a wrong path length.
  ASSERT_GT(a->remainingDistance(), 20.0f);
  ASSERT_GT(RunUntil([&] { return Halted(*a); }), 0);
  Run(30);  // and it stays put
  EXPECT_TRUE(Halted(*a));
  const float d = FlatDistance(a->transform().position(), goal);
  // With a stopping distance of 3 the agent must come to rest between 2.5 and 3.05 m from the
  // goal. For distances of 0 and 0.5 the lower bound is not above zero, so only the upper one
  // matters.
  EXPECT_LE(d, c.stoppingDistance + 0.05f);
  EXPECT_GE(d, c.stoppingDistance - 0.5f);
  EXPECT_LE(a->remainingDistance(), c.stoppingDistance + 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentStops,
                         ::testing::Values(StopCase{0, 3.5f, 8}, StopCase{1, 10, 10},
                                           StopCase{3, 5, 100}, StopCase{0.5f, 10, 100},
                                           StopCase{7.5f, 10, 10}),
                         [](const auto& param) {
                           // Test names cannot contain a decimal point, so the distance is written
                           // in decimetres: 0.5 m becomes "stop5dm" and stays distinct from 0.
                           // Speed and acceleration are cut to whole numbers, so 3.5 shows as 3.
                           const StopCase& c = param.param;
                           return "stop" +
                                  std::to_string(static_cast<int>(c.stoppingDistance * 10)) +
                                  "dm_speed" + std::to_string(static_cast<int>(c.speed)) +
                                  "_accel" + std::to_string(static_cast<int>(c.acceleration));
                         });

TEST_F(Agent, ChangingSpeedMidRunChangesTheTimeItTakes) {
  const auto arrival = [this](bool speedUp) {
    NavMeshAgent* a = MakeAgent({-12, 0, 0}, 2, 50);
    EXPECT_TRUE(a->SetDestination({12, 0, 0}));
    int frames = 0;
    frames = RunUntil([&] {
      if (speedUp && scene.time().time > 1.0) a->speed = 6;
      return FlatDistance(a->transform().position(), {12, 0, 0}) < 0.1f;
    });
    // The first runner is removed, and a frame run, before the next one is made, so the second
    // does not have to steer round an agent standing at the goal.
    scene.Destroy(&a->gameObject());
    Run(1);
    return frames;
  };
  const int slow = arrival(false);
  const int fast = arrival(true);
  ASSERT_GT(slow, 0);
  ASSERT_GT(fast, 0);
  // 24 m at 2 m/s is 12 s; 2 m at 2 then 22 m at 6 is under 5 s.
  EXPECT_NEAR(slow / 60.0, 12.0, 0.6);
  EXPECT_LT(fast / 60.0, 5.5);
}

TEST_F(Agent, DisabledAgentStaysPutAndEnabledOneResumes) {
  NavMeshAgent* a = MakeAgent({-10, 0, 0}, 4, 20);
  a->SetDestination({10, 0, 0});
  Run(30);
  const Vec3 stoppedAt = a->transform().position();
  // The agent must already be under way, otherwise staying put after the switch-off would prove
  // nothing.
  ASSERT_GT(stoppedAt.x, -9.5f);
  a->SetEnabled(false);
  EXPECT_FALSE(a->isOnNavMesh());
  const Quat heading = a->transform().rotation();
  Run(120);
  EXPECT_EQ(a->transform().position(), stoppedAt);
  EXPECT_EQ(a->transform().rotation(), heading);
  EXPECT_EQ(a->velocity(), Vec3(0));

  a->SetEnabled(true);
  EXPECT_TRUE(a->isOnNavMesh());
  // No new destination is given: the one set before the agent was disabled must survive.
  EXPECT_GT(RunUntil([&] {
              return FlatDistance(a->transform().position(), {10, 0, 0}) < 0.2f;
            }),
            0);
}

TEST_F(Agent, ObjectOfAnInactiveParentIsNotMoved) {
  GameObject* parent = scene.CreateObject("team");
  NavMeshAgent* a = MakeAgent({0, 0, 0});
  a->gameObject().SetParent(parent);
  a->SetDestination({5, 0, 0});
  // Only the parent is switched off. The agent's own component stays enabled, so it must take the
  // state of the whole hierarchy into account.
  parent->SetActive(false);
  Run(60);
  EXPECT_EQ(a->transform().position(), Vec3(0));
}

TEST_F(Agent, ZeroVelocityStopsAtOnceThenItAcceleratesAgain) {
  NavMeshAgent* a = MakeAgent({-12, 0, 0}, 6, 4);
  a->SetDestination({12, 0, 0});
  // Two seconds at 4 m/s² would give 8 m/s, so the agent has reached its limit of 6 by now and
  // there is a real speed to cancel.
  Run(120);
  ASSERT_GT(glm::length(a->velocity()), 5.0f);
  a->SetVelocity(Vec3(0));
  EXPECT_EQ(a->velocity(), Vec3(0));
  const float before = a->transform().position().x;
  Run(1);
  // From rest at 4 m/s^2 one frame moves it a few millimetres, not the 10 cm of full speed.
  EXPECT_LT(a->transform().position().x - before, 0.01f);
  // One frame of acceleration adds at most 4 / 60, about 0.067 m/s. More would mean that some of
  // the old speed came back.
  EXPECT_LE(glm::length(a->velocity()), 4.0f / 60.0f + 1e-3f);
}

TEST_F(Agent, SetVelocityKicksAStandingAgent) {
  NavMeshAgent* a = MakeAgent({0, 0, 0}, 3, 0);
  a->SetDestination({10, 0, 0});
  Run(10);
  EXPECT_LT(a->transform().position().x, 0.01f);  // no acceleration: it never starts
  a->SetVelocity({1, 0, 0});
  Run(60);
  // With zero acceleration the agent can neither climb to its speed of 3 nor lose the kick, so 60
  // frames at 1 m/s carry it one metre.
  EXPECT_NEAR(a->transform().position().x, 1.0f, 0.1f);
}

TEST_F(Agent, StoppedFlagBrakesAndHolds) {
  NavMeshAgent* a = MakeAgent({-12, 0, 0}, 5, 20);
  a->SetDestination({12, 0, 0});
  Run(60);
  a->isStopped = true;
  // Braking from 5 m/s at 20 m/s² takes a quarter of a second, 15 frames, so 30 leave room to
  // spare before the position is taken as the resting place.
  Run(30);
  const Vec3 held = a->transform().position();
  EXPECT_TRUE(Halted(*a));
  Run(30);
  EXPECT_LT(glm::distance(a->transform().position(), held), 1e-3f);
  // Clearing the flag is enough to go on, since stopping keeps the destination.
  a->isStopped = false;
  EXPECT_GT(RunUntil([&] {
              return FlatDistance(a->transform().position(), {12, 0, 0}) < 0.2f;
            }),
            0);
}

TEST_F(Agent, TurnsTowardsItsVelocityAtItsAngularSpeed) {
  NavMeshAgent* a = MakeAgent({0, 0, -10}, 3, 100);
  a->angularSpeed = 90;
  a->transform().SetRotation(LookRotation({0, 0, -1}));  // facing away from the goal
  a->SetDestination({0, 0, 10});
  Run(60);  // one second: half of the half-turn
  EXPECT_NEAR(AngleBetween(a->transform().rotation(), LookRotation({0, 0, 1})), 90.0f, 6.0f);
  // The half-turn needs two seconds at 90 degrees a second. These frames bring the total to two
  // and a half, so the agent must face the goal by now.
  Run(90);
  EXPECT_LT(AngleBetween(a->transform().rotation(), LookRotation({0, 0, 1})), 1.0f);
}

TEST_F(Agent, WithRotationUpdatesOffTheHeadingIsLeftAlone) {
  NavMeshAgent* a = MakeAgent({0, 0, -10}, 3, 100);
  a->updateRotation = false;
  const Quat heading = LookRotation({1, 0, 0});
  a->transform().SetRotation(heading);
  a->SetDestination({0, 0, 10});
  Run(90);
  // The agent must have moved at least 2 m, so that an unchanged heading is not just the result of
  // standing still.
  EXPECT_GT(a->transform().position().z, -8.0f);
  EXPECT_LT(AngleBetween(a->transform().rotation(), heading), 1e-3f);
}

// The expected answer applies twice: to whether the agent is on the surface and to whether it
// accepts a destination.
struct OffCase {
  const char* name;
  Vec3 at;
  bool on;
};

void PrintTo(const OffCase& c, std::ostream* os) {
  *os << c.name;
}

class AgentPlacement : public navtest::NavScene, public ::testing::WithParamInterface<OffCase> {
  void SetUp() override {
    NavGeometry g;
    g.AddFloor(-15, -15, 15, 15);
    // The block covers x and z from 6 to 10 and rises to 4 m, so a start at (8, 0, 8) is in its
    // middle, 2 m from the nearest side.
    g.AddBox({8, 2, 8}, {4, 4, 4});  // a block too tall to climb
    Bake(g);
  }
};

TEST_P(AgentPlacement, ReportsWhetherItIsOnTheSurface) {
  const OffCase c = GetParam();
  NavMeshAgent* a = MakeAgent(c.at);
  Run(1);
  EXPECT_EQ(a->isOnNavMesh(), c.on) << c.name;
  EXPECT_EQ(a->SetDestination({0, 0, 0}), c.on) << c.name;
  if (!c.on) {
    Run(10);
    // An agent off the surface is compared exactly with its starting point: it must neither snap
    // to the nearest floor nor drift.
    EXPECT_EQ(a->transform().position(), c.at) << c.name << " must not be dragged anywhere";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentPlacement,
                         ::testing::Values(OffCase{"on the floor", {1, 0, 1}, true},
                                           OffCase{"a little above it", {1, 0.6f, 1}, true},
                                           OffCase{"far beside the arena", {40, 0, 0}, false},
                                           OffCase{"high above the arena", {0, 12, 0}, false},
                                           OffCase{"inside the tall block", {8, 0, 8}, false}),
                         [](const auto& param) {
                           std::string n = param.param.name;
                           // Test names allow only letters, digits and underscores, so "on the
                           // floor" becomes "on_the_floor". The cast is needed because isalnum is
                           // undefined for negative char values.
                           for (char& ch : n)
                             ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST_F(Agent, MovedOffTheSurfaceByOtherCodeItComesBackWhenPutOnIt) {
  NavMeshAgent* a = MakeAgent({0, 0, 0});
  ASSERT_TRUE(a->isOnNavMesh());
  a->transform().SetPosition({50, 0, 0});
  Run(1);
  EXPECT_FALSE(a->isOnNavMesh());
  // The agent lets go of the surface and accepts where it was put, rather than pulling the object
  // back to its last valid place.
  EXPECT_EQ(a->transform().position(), Vec3(50, 0, 0));
  a->transform().SetPosition({3, 0, 3});
  Run(1);
  EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(Agent, SmallOutsideMovesAreFollowedAlongTheSurface) {
  NavMeshAgent* a = MakeAgent({0, 0, 0});
  Run(1);
  // This shift is about 0.56 m, against 50 m in the test before, and it must carry the agent along
  // without taking it off the surface.
  a->transform().SetPosition({0.5f, 0, 0.25f});  // as root motion would
  Run(1);
  EXPECT_NEAR(a->transform().position().x, 0.5f, 1e-3f);
  EXPECT_NEAR(a->transform().position().z, 0.25f, 1e-3f);
  EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(Agent, WarpMovesAtOnceAndDropsThePath) {
  NavMeshAgent* a = MakeAgent({0, 0, 0});
  a->SetDestination({10, 0, 0});
  Run(10);
  // The new position is checked before any frame runs, so the warp has to move the transform
  // itself. The later 30 frames show that the old goal no longer pulls.
  EXPECT_TRUE(a->Warp({-5, 0, 5}));
  EXPECT_NEAR(FlatDistance(a->transform().position(), {-5, 0, 5}), 0, 1e-3f);
  EXPECT_FALSE(a->hasDestination());
  Run(30);
  EXPECT_NEAR(FlatDistance(a->transform().position(), {-5, 0, 5}), 0, 1e-3f);
  // Off the surface nothing moves.
  EXPECT_FALSE(a->Warp({60, 0, 0}));
  EXPECT_NEAR(FlatDistance(a->transform().position(), {-5, 0, 5}), 0, 1e-3f);
}

TEST_F(Agent, WarpOfADisabledAgentPutsItsObjectThere) {
  NavMeshAgent* a = MakeAgent({0, 0, 0});
  a->SetEnabled(false);
  // The target lies 0.3 m above the floor. The transform must come down to the surface even though
  // a disabled agent takes no part in the crowd.
  EXPECT_TRUE(a->Warp({4, 0.3f, -4}));
  EXPECT_NEAR(FlatDistance(a->transform().position(), {4, 0, -4}), 0, 1e-3f);
  EXPECT_NEAR(a->transform().position().y, 0, 0.02f);  // snapped to the surface
  Run(10);
  EXPECT_NEAR(FlatDistance(a->transform().position(), {4, 0, -4}), 0, 1e-3f);
  // Enabling it must pick up the warped position, not the one where it was disabled.
  a->SetEnabled(true);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(FlatDistance(a->transform().position(), {4, 0, -4}), 0, 1e-3f);
}

TEST_F(Agent, TwoAgentsHeadOnPassEachOther) {
  NavMeshAgent* a = MakeAgent({-8, 0, 0}, 3, 20);
  NavMeshAgent* b = MakeAgent({8, 0, 0}, 3, 20);
  a->SetDestination({8, 0, 0});
  b->SetDestination({-8, 0, 0});
  // Any start value above the 16 m between the two agents works, since the first frame replaces
  // it.
  float closest = 100;
  RunUntil([&] {
    closest = std::min(closest, FlatDistance(a->transform().position(), b->transform().position()));
    return FlatDistance(a->transform().position(), {8, 0, 0}) < 0.3f &&
           FlatDistance(b->transform().position(), {-8, 0, 0}) < 0.3f;
  });
  EXPECT_GT(closest, 0.8f);  // two radii of 0.5, give or take the avoidance's slack
  EXPECT_LT(FlatDistance(a->transform().position(), {8, 0, 0}), 0.3f);
}

TEST_F(Agent, CrowdHoldsSixtyFourAgentsAndTheNextOneStaysOff) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < NavigationWorld::kMaxAgents + 1; ++i) {
    // Rows of eight, 3 m apart. With 64 places the extra agent lands at (-12, 12), still well
    // inside the floor, so only the full crowd can keep it off.
    agents.push_back(MakeAgent(
        {-12.0f + static_cast<float>(i % 8) * 3, 0, -12.0f + static_cast<float>(i / 8) * 3}));
  }
  EXPECT_EQ(world.agentCount(), NavigationWorld::kMaxAgents);
  EXPECT_FALSE(agents.back()->isOnNavMesh());
  agents.front()->SetEnabled(false);  // a place frees up
  Run(1);
  // The waiting agent was not touched: it has to try again by itself and take the freed place
  // within one frame.
  EXPECT_TRUE(agents.back()->isOnNavMesh());
}

TEST_F(Agent, ALargerCrowdTakesEffectAtTheNextBake) {
  world.SetCrowdCapacity(100);
  EXPECT_EQ(world.crowdCapacity(), 100);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 70; ++i) {
    // Seven rows of ten, 3 m apart, run from -13.5 to 13.5 in x and from -12 to 6 in z, so all 70
    // stand on the floor and only the capacity limits them.
    agents.push_back(MakeAgent(
        {-13.5f + static_cast<float>(i % 10) * 3, 0, -12.0f + static_cast<float>(i / 10) * 3}));
  }
  EXPECT_EQ(world.agentCount(), NavigationWorld::kMaxAgents) << "the crowd baked before stays";
  NavGeometry g;
  g.AddFloor(-15, -15, 15, 15);
  Bake(g);
  // No frame runs after the second bake, so the bake itself must take in the existing agents,
  // including those that had found no place before.
  EXPECT_EQ(world.agentCount(), 70);
}

TEST_F(Agent, DestroyedAgentLeavesTheCrowd) {
  NavMeshAgent* a = MakeAgent({0, 0, 0});
  EXPECT_EQ(world.agentCount(), 1);
  scene.Destroy(&a->gameObject());
  Run(1);
  EXPECT_EQ(world.agentCount(), 0);
}

TEST_F(Agent, DebugLinesShowTheSurfaceAndTheWayAnAgentGoes) {
  NavMeshAgent* a = MakeAgent({-5, 0, 0});
  a->SetDestination({5, 0, 0});
  Run(2);
  const NavDebugLines lines = world.DebugLines();
  EXPECT_FALSE(lines.surface.empty());
  ASSERT_FALSE(lines.agentPaths.empty());
  // The end of the last segment must be the goal, which shows that the segments are stored in the
  // order of travel.
  EXPECT_NEAR(lines.agentPaths.back().b.x, 5.0f, 0.1f);
}

}  // namespace

namespace {

TEST_F(Agent, ChasesADestinationMovedEveryFrame) {
  NavMeshAgent* a = MakeAgent({-10, 0, -10}, 5, 30);
  a->stoppingDistance = 0.5f;
  Vec3 target(0, 0, 0);
  float lastGap = 0;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    // Runs at 2 m/s round a circle of 4 m.
    const float t = static_cast<float>(frame) / 60.0f;
    // Half a radian a second on a radius of 4 m is 2 m/s. At 5 m/s the agent has eight seconds to
    // close a starting gap of about 17 m and then keep up.
    target = Vec3(4 * std::cos(t * 0.5f), 0, 4 * std::sin(t * 0.5f));
    // The goal changes before every frame, so an agent that had to wait for a fresh search after
    // each change would never get going.
    ASSERT_TRUE(a->SetDestination(target));
    Run(1);
    lastGap = FlatDistance(a->transform().position(), target);
  }
  EXPECT_LT(lastGap, 1.0f);
  EXPECT_FALSE(a->pathPending());
}

using ThinWall = navtest::NavScene;

TEST_F(ThinWall, GoalMovedALittleButBehindItIsSearchedAgain) {
  NavGeometry g;
  g.AddFloor(-15, -15, 15, 15);
  g.AddBox({0, 1, 0}, {12, 2, 0.2f});
  NavBakeSettings thin;
  // The wall reaches 0.1 m to each side and the radius adds 0.2, so the walkable floor starts
  // about 0.3 m from the middle. Goals at -0.45 and 0.45 therefore both lie on it, only 0.9 m
  // apart.
  thin.agentRadius = 0.2f;  // so both faces of the wall are under a metre apart
  thin.cellSize = 0.1f;
  Bake(g, thin);
  NavMeshAgent* a = MakeAgent({0, 0, -5}, 5, 30);
  a->radius = 0.2f;
  ASSERT_TRUE(a->SetDestination({0, 0, -0.45f}));
  Run(2);
  const float before = a->destination().z;
  ASSERT_TRUE(a->SetDestination({0, 0, 0.45f}));
  const Vec3 goal = a->destination();
  ASSERT_LT(goal.z - before, 1.0f) << "close enough to slide";
  // The new goal must lie on the far side. Sliding the old one along the surface would leave it
  // stuck at the near face, with a negative z.
  EXPECT_GT(goal.z, 0.2f);
  // Arriving means walking round an end of the wall, 6 m to the side, though the goal itself moved
  // less than a metre.
  EXPECT_GT(RunUntil([&] { return FlatDistance(a->transform().position(), goal) < 0.1f; }), 0);
}

}  // namespace

namespace {

// Ten agents crossing through each other round a wall: every position, every frame.
std::vector<float> CrossingRun() {
  // The scene is local and its seed fixed, so each call starts from the same random sequence and
  // carries nothing over from the last run.
  Scene scene(11);
  Loop loop(scene);
  NavGeometry g;
  g.AddFloor(-15, -15, 15, 15);
  g.AddBox({0, 1, 0}, {6, 2, 1});
  NavigationWorld::Get(scene).Bake(g, {});
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 10; ++i) {
    GameObject* o = scene.CreateObject("runner");
    // Even runners start at z = -10 and odd ones at 10, each heading for the opposite side, so the
    // two groups meet at the wall in the middle.
    const float side = i % 2 ? 1.0f : -1.0f;
    o->transform().SetPosition({scene.random().Range(-8.0f, 8.0f), 0, side * 10});
    auto* a = o->AddComponent<NavMeshAgent>();
    a->speed = 6;
    a->SetDestination({scene.random().Range(-8.0f, 8.0f), 0, -side * 10});
    agents.push_back(a);
  }
  std::vector<float> out;
  for (int f = 0; f < 300; ++f) {
    loop.RunFrame(navtest::kFrame);
    for (const NavMeshAgent* a : agents) {
      const Vec3 p = a->transform().position();
      // Three numbers for ten agents over 300 frames make 9000 values, so a difference at any
      // moment shows, not just one in the final places.
      out.insert(out.end(), {p.x, p.y, p.z});
    }
  }
  return out;
}

TEST(AgentRuns, RepeatExactly) {
  // The floats are compared without a tolerance: the same seed and the same steps must give
  // identical results, including avoidance between agents.
  EXPECT_EQ(CrossingRun(), CrossingRun());
}

}  // namespace
