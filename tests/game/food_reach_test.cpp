// A loose item lying on a narrow bridge between two islands is reached from whichever end of the
// bridge a stickman comes, although its cut in the surface closes the bridge.
#include <gtest/gtest.h>

#include <vector>

#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_world.h"
#include "stickmen_fixture.h"

namespace stickmen_test {
namespace {

struct TwinBridges : Arena {
  static constexpr float kBridgeX = -5;

  void SetUp() override {
    Build(false, {3, 1, 14.2f});  // the fixture's floor becomes the western bridge
    floor->transform().SetPosition({kBridgeX, -0.5f, 0});
    AddFloor({5, -0.5f, 0}, {3, 1, 14.2f});
    AddFloor({0, -0.5f, -12}, {18, 1, 10});
    AddFloor({0, -0.5f, 12}, {18, 1, 10});
    Frames(1);  // the colliders reach the physics world
    Bake();
    hub->IsPlaying = true;
  }
  void AddFloor(Vec3 at, Vec3 size) {
    GameObject* f = scene->CreateObject("Floor", &level->gameObject());
    f->SetTag(GameData::FloorTag);
    f->SetLayer(Layers::Floor);
    f->transform().SetPosition(at);
    f->AddComponent<engine::BoxCollider>()->size = size;
  }
  float PathLength(Vec3 from, Vec3 to) {
    std::vector<Vec3> corners;
    engine::NavigationWorld::Get(*scene).CalculatePath(from, to, corners);
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
      length += glm::length(corners[i] - corners[i - 1]);
    return length;
  }
};

TEST_F(TwinBridges, ALooseItemOnTheBridgeIsTakenFromEitherEnd) {
  foodTemplate = "Food_Cake";  // its cut spans the bridge
  struct Case {
    const char* from;
    float z;
  };
  for (const Case c : {Case{"north", 2.5f}, Case{"south", -2.5f}}) {
    SCOPED_TRACE(c.from);
    Food* food = SpawnFood({kBridgeX, 0.6f, 0});
    ASSERT_NE(food, nullptr);
    Frames(60);  // grown, settled and cut into the surface
    ASSERT_TRUE(food->obstacle->isCarved());
    const Vec3 at = food->transform().position();
    // The cut closes the bridge: crossing it goes round by the other one.
    ASSERT_GT(PathLength({kBridgeX, 0, 2.5f}, {kBridgeX, 0, -2.5f}), 20.0f);

    Humanoid* h = Spawn(true, {at.x, 0, at.z + c.z});
    ASSERT_NE(h, nullptr);
    const int frames = FramesUntil([&] { return food->IsAttached; }, 150);
    EXPECT_GT(frames, 0) << "the item, 2.5 m away, was not taken within 2.5 s";
    EXPECT_EQ(food->AttachedToHumanoid.get(), &h->gameObject());
    scene->Destroy(&h->gameObject());
    scene->Destroy(&food->gameObject());
    Frames(2);
  }
}

}  // namespace
}  // namespace stickmen_test
