/*
 * Gives a test a fresh level in which time stands still until the test runs frames. A derived
 * fixture calls SetUp first and then adds its own objects under root, inside a construction scope
 * of its own. hub, level and root are plain pointers into the scene, so they hold only from SetUp
 * until TearDown destroys it.
 */
#pragma once
// A small headless level for the spawners, the food and the bases: the data hub with services
// in a temporary folder, an arena root with its record, a floor, and a fixed frame time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/game_data.h"
#include "game/core/layer_matrix.h"
#include "game/core/layers.h"
#include "game/core/level_data.h"
#include "game/services/velmor_imp.h"
#include "local_services.h"
#include "support/temp_dir.h"

namespace test {

struct SmallLevel : ::testing::Test {
  TempDir dir;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  game::GameData* hub = nullptr;
  game::LevelData* level = nullptr;
  engine::GameObject* root = nullptr;

  void SetUp() override {
    game::ServicesConfig c;
    c.dataFolder = engine::DataFolder(dir.path());
    game::VelmorImp::Install(std::move(c));
    scene = std::make_unique<engine::Scene>(7);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    game::ApplyLayerMatrix(engine::PhysicsWorld::Get(*scene));
    engine::Scene::ConstructionScope build(*scene);
    hub = scene->CreateObject("GameData")->AddComponent<game::GameData>();
    // Play is on from the start; a test of the start screen or of an ended level switches it off
    // itself.
    hub->IsPlaying = true;
    root = scene->CreateObject("Arena");
    level = root->AddComponent<game::LevelData>();
    hub->SetLevelData(level);
  }
  void TearDown() override {
    // The scene goes before the services, so no component outlives them. The loop was built on
    // this scene, so no frame may run after this.
    scene.reset();
    test::UninstallServices(dir.path());
  }
  // A floor whose top is at y = 0.
  engine::GameObject* AddFloor(const engine::Vec3& centre = {0, -0.5f, 0},
                               const engine::Vec3& size = {20, 1, 20}) {
    engine::GameObject* floor = scene->CreateObject("Floor", root);
    floor->transform().SetLocalPosition(centre);
    floor->SetLayer(game::Layers::Floor);
    floor->SetTag(game::GameData::FloorTag);
    // A box 1 thick centred at y = -0.5 has its top at 0; another thickness needs its centre at
    // minus half of it.
    floor->AddComponent<engine::BoxCollider>()->size = size;
    return floor;
  }
  engine::GameObject* AddKillVolume(const engine::Vec3& centre, const engine::Vec3& size) {
    engine::GameObject* kill = scene->CreateObject("KillVolume", root);
    kill->transform().SetLocalPosition(centre);
    kill->SetLayer(game::Layers::KillZone);
    kill->SetTag(game::GameData::DeathTriggerTag);
    auto* box = kill->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return kill;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop->RunFrame(1.0 / 60.0);
  }
  double Now() const { return scene->time().time; }
};

}  // namespace test
