#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/navigation/navigation_world.h"

using namespace engine;

TEST(NavBake, FloorIsWalkable) {
  Scene scene;
  NavGeometry g;
  g.AddFloor(-10, -10, 10, 10);
  auto& world = NavigationWorld::Get(scene);
  ASSERT_TRUE(world.Bake(g, {}));
  EXPECT_GT(world.polygonCount(), 0);
}
