// Every shipped arena, built and baked, lets a stickman walk between the places it must reach.
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "game/content/arena_template.h"
#include "game/core/layers.h"

using namespace game;

namespace {

// Bakes a navigation mesh over arenas and asks the navigation world for paths across them. Both
// tests follow the same order: instantiate the arena, add a surface limited to the navigation
// layers, run one frame, bake, then query. One test expects complete paths in the arenas
// registered from the assets, the other an incomplete path over a floor with a hole.
const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;

TEST(ArenaWalk, EveryShippedArenaIsWalkableAfterTheBake) {
  engine::TemplateRegistry registry;
  auto names = RegisterArenaTemplates(registry, kAssets / "arenas");
  // Guards against an empty or half-read directory, which would let the loop below pass without
  // testing much.
  ASSERT_GE(names.size(), 10u);
  for (const auto& name : names) {
    // A new scene for each arena keeps the floors of the previous one out of this bake.
    engine::Scene scene;
    engine::Loop loop(scene);
    engine::GameObject* arena = scene.Instantiate(*registry.Find(name));
    ASSERT_NE(arena, nullptr);
    auto* surface = scene.CreateObject("Navigation")->AddComponent<engine::NavMeshSurface>();
    surface->layerMask = Layers::NavigationMask;
    surface->settings.agentRadius = 0.35f;
    loop.RunFrame(1.0 / 60.0);  // colliders reach the physics world
    ASSERT_TRUE(surface->BuildNavMesh()) << name;

    // The child found is used unchecked, so an arena must contain every object named in trips.
    auto at = [&](const char* path) { return arena->FindChild(path)->transform().position(); };
    auto& nav = engine::NavigationWorld::Get(scene);
    struct Trip {
      const char* from;
      const char* to;
    };
    const Trip trips[] = {{"PlayerSpawner", "PlayerSlingshot"},
                          {"OpponentSpawner", "OpponentSlingshot"},
                          {"FoodSpawner", "PlayerBase"},
                          {"FoodSpawner", "OpponentBase"},
                          {"PlayerBase", "OpponentBase"}};
    for (const Trip& t : trips) {
      std::vector<engine::Vec3> corners;
      // Partial is a failure here: it means the path stops short of its target.
      EXPECT_EQ(nav.CalculatePath(at(t.from), at(t.to), corners), engine::NavPathStatus::Complete)
          << name << ": " << t.from << " to " << t.to;
    }
  }
}

}  // namespace

namespace {

TEST(ArenaWalk, AGapInTheFloorIsNotWalkedAcross) {
  // Two platforms with nothing between them: the walk check must be able to fail.
  game::ArenaDescription a;
  a.name = "Gap";
  // The platforms are 8 m deep around z -8 and 8, so they cover -12 to -4 and 4 to 12 and leave 8
  // m open. Their centres lie at -0.5 with a height of 1, which puts the tops at the spawners'
  // height of 0.
  a.floors = {{{0, -0.5f, -8}, {10, 1, 8}, 0, 0}, {{0, -0.5f, 8}, {10, 1, 8}, 0, 0}};
  a.playerSpawner = {0, 0, -8};
  a.opponentSpawner = {0, 0, 8};
  a.foodPortals = {{0, 0, 8}};
  engine::Scene scene;
  engine::Loop loop(scene);
  // The lambda holds the description by reference, so a must outlive this call.
  scene.Instantiate(engine::Template{"Gap", [&](engine::Scene& s) { return BuildArena(s, a); }});
  auto* surface = scene.CreateObject("Navigation")->AddComponent<engine::NavMeshSurface>();
  surface->layerMask = Layers::NavigationMask;
  loop.RunFrame(1.0 / 60.0);
  ASSERT_TRUE(surface->BuildNavMesh());
  std::vector<engine::Vec3> corners;
  // Both ends stand on baked floor, so the bake succeeds and the gap alone keeps the path from
  // being complete.
  EXPECT_EQ(engine::NavigationWorld::Get(scene).CalculatePath({0, 0, -8}, {0, 0, 8}, corners),
            engine::NavPathStatus::Partial);
}

}  // namespace
