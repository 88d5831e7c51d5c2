#pragma once
// A small flat arena for stickmen: the data hub, the level record with its team parents, a
// floor, the two bases and a food spawner point, the stickman and food templates, and a baked
// navigation surface. Nothing spawns by itself: tests place stickmen and food where they need.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/content/food_templates.h"
#include "game/content/level_parts.h"
#include "game/content/stickman_template.h"
#include "game/core/game_data.h"
#include "game/core/home_base.h"
#include "game/core/layer_matrix.h"
#include "game/core/layers.h"
#include "game/core/level_data.h"
#include "game/level/game_core.h"
#include "game/level/spawner.h"
#include "game/props/food.h"
#include "game/services/local_publisher.h"
#include "game/services/velmor_imp.h"
#include "game/stickmen/humanoid.h"
#include "local_services.h"
#include "support/temp_dir.h"

namespace stickmen_test {

using namespace game;
using engine::GameObject;
using engine::Vec3;

inline const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;
inline constexpr double kFrame = 1.0 / 60.0;

struct Arena : ::testing::Test {
  // The data hub, playing from the arena templates past the start screen, with its navigation
  // surface. Inside a construction scope.
  void AddHubAndSurface() {
    hub = scene->CreateObject("GameData")->AddComponent<GameData>();
    hub->IsLoadingFromRemote = false;
    hub->IsOnStartScreen = false;
    auto* surface = scene->CreateObject("Surface")->AddComponent<engine::NavMeshSurface>();
    surface->layerMask = Layers::NavigationMask;
    surface->settings.agentRadius = 0.35f;
    surface->settings.cellSize = 0.25f;
    hub->NavigationSurface = surface;
  }

  test::TempDir dir;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  GameData* hub = nullptr;
  GameCore* core = nullptr;
  LevelData* level = nullptr;
  GameObject* floor = nullptr;
  GameObject* foodSpawner = nullptr;
  std::string foodTemplate;

  // `withCore`: the arena becomes the level's template and a level controller spawns it, bakes
  // it, starts play and calls the food; otherwise the arena is built at once and nothing runs.
  void Build(bool withCore = false, Vec3 floorSize = {40, 1, 40}) {
    test::InstallLocalServices(dir.path(), std::make_shared<EventLog>(), RemoteGameConfig{},
                               [] { return 10.0; });

    scene = std::make_unique<engine::Scene>(5);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    ASSERT_FALSE(RegisterStickmanTemplates(scene->templates(), kAssets / "animation").empty());
    const auto foods = RegisterFoodTemplates(scene->templates(), kAssets / "food");
    ASSERT_FALSE(foods.empty());
    foodTemplate = foods.front();
    ApplyLayerMatrix(engine::PhysicsWorld::Get(*scene));

    engine::Scene::ConstructionScope build(*scene);
    AddHubAndSurface();

    if (withCore) {
      // The level controller spawns the arena from its template, bakes it and starts play.
      scene->templates().Add("Small Arena",
                             [this, floorSize](engine::Scene&) { return BuildArena(floorSize); });
      hub->levelPrefabs = {scene->templates().Find("Small Arena")};
      hub->foodObjects.clear();
      for (const auto& name : foods) hub->foodObjects.push_back(scene->templates().Find(name));
      core = scene->CreateObject("GameCore")->AddComponent<GameCore>();
      return;
    }
    BuildArena(floorSize);
    hub->SetLevelData(level);
  }

  GameObject* BuildArena(Vec3 floorSize) {
    GameObject* root = scene->CreateObject("Arena");
    level = root->AddComponent<LevelData>();
    level->PlayersParent = scene->CreateObject("Players", root);
    level->OpponentsParent = scene->CreateObject("Opponents", root);
    floor = scene->CreateObject("Floor", root);
    floor->SetTag(GameData::FloorTag);
    floor->SetLayer(Layers::Floor);
    floor->transform().SetPosition({0, -floorSize.y / 2, 0});
    floor->AddComponent<engine::BoxCollider>()->size = floorSize;
    level->Floor = floor;
    level->playerHomeBasePoint =
        BasePoint(root, "PlayerBase", GameData::PlayerBaseTag, {0, 0, -15});
    level->opponentHomeBasePoint =
        BasePoint(root, "OpponentBase", GameData::OpponentBaseTag, {0, 0, 15});
    foodSpawner = scene->CreateObject("FoodSpawner", root);
    foodSpawner->transform().SetPosition({12, 0, 0});
    GameObject* portal = scene->CreateObject("FoodPortal", foodSpawner);
    SetFoodSpawner(*level, BuildFoodSpawner(*scene, foodSpawner, {portal}));
    return root;
  }

  HomeBase* BasePoint(GameObject* root, const char* name, const char* tag, Vec3 at) {
    GameObject* p = scene->CreateObject(name, root);
    p->SetTag(tag);
    p->transform().SetPosition(at);
    GameObject* cam = scene->CreateObject("FinishCam", p);
    return BuildHomeBase(*scene, p, cam, std::string(tag) == GameData::PlayerBaseTag);
  }

  void Bake() { ASSERT_TRUE(hub->NavigationSurface->BuildNavMesh()); }

  void TearDown() override {
    scene.reset();
    test::UninstallServices(dir.path());
  }

  Humanoid* Spawn(bool isFriend, Vec3 at) {
    GameObject* o =
        scene->Instantiate(isFriend ? kFriendStickmanTemplate : kOpponentStickmanTemplate, at);
    return o ? o->GetComponent<Humanoid>() : nullptr;
  }

  Food* SpawnFood(Vec3 at) {
    GameObject* o = scene->Instantiate(foodTemplate, at);
    Food* food = o ? o->GetComponent<Food>() : nullptr;
    level->currentFood = food;
    return food;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop->RunFrame(kFrame);
  }
  // Frames until `done` holds, at most `limit`; the number of frames taken, or -1.
  template <class F>
  int FramesUntil(F done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      loop->RunFrame(kFrame);
      if (done()) return i;
    }
    return -1;
  }
};

}  // namespace stickmen_test
