// An item dropped beside a walkway over a gap, moving outwards at its top speed, stays in play:
// on the twin bridges and the islands every hit on a carrier there used to throw the item off the
// arena, and the race for it began again from the portal.
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/content/arena_template.h"
#include "game/core/layer_matrix.h"
#include "game/core/layers.h"

using namespace game;

namespace {

const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;

TEST(ArenaEdge, AnItemDroppedBesideAWalkwayOverAGapStaysOnTheFloor) {
  engine::TemplateRegistry registry;
  RegisterArenaTemplates(registry, kAssets / "arenas");
  struct Case {
    const char* arena;
    engine::Vec3 carried;  // where a carrier at the walkway's edge holds its item
    engine::Vec3 outwards;
  };
  // Each spot is 1 m inside a rail, where a carrier walking along it holds its item.
  const Case cases[] = {
      {"Arena_TwinBridges", {5.8f, 2, 0}, {1, 0, 0}},    // the eastern bridge, outer side
      {"Arena_TwinBridges", {2.2f, 2, -1}, {-1, 0, 0}},  // the eastern bridge, inner side
      {"Arena_Islands", {1.8f, 2, -6}, {1, 0, 0}},       // the southern bridge
      {"Arena_Islands", {3.8f, 2, 1}, {1, 0, 0}},        // the middle island's side
      {"Arena_Islands", {-4, 2, -3.8f}, {0, 0, -1}},     // the middle island's edge over a gap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arena);
    SCOPED_TRACE(c.carried.x);
    engine::Scene scene;
    engine::Loop loop(scene);
    ApplyLayerMatrix(engine::PhysicsWorld::Get(scene));
    ASSERT_NE(scene.Instantiate(*registry.Find(c.arena)), nullptr);
    engine::GameObject* item = scene.CreateObject("Item");
    item->SetLayer(Layers::FoodLoose);
    item->transform().SetPosition(c.carried);
    item->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    auto* body = item->AddComponent<engine::Rigidbody>();
    loop.RunFrame(1.0 / 60.0);
    body->SetVelocity(c.outwards * 2.0f);
    for (int i = 0; i < 60 * 3; ++i) loop.RunFrame(1.0 / 60.0);
    const engine::Vec3 at = item->transform().position();
    // At rest on the floor, not fallen off nor lying on a rail.
    EXPECT_NEAR(at.y, 0.4f, 0.2f) << "at " << at.x << ", " << at.z;
  }
}

}  // namespace
