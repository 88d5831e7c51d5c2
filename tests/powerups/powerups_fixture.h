#pragma once
// The small stickmen arena with the power-ups on it: the manager with the shipped templates and
// a spawner over four spawn points. Nothing spawns by itself.
#include <gtest/gtest.h>

#include "game/content/power_up_templates.h"
#include "game/content/prop_templates.h"
#include "game/powerups/power_up.h"
#include "game/powerups/power_up_buff.h"
#include "game/powerups/power_up_manager.h"
#include "game/powerups/power_up_spawner.h"
#include "game/powerups/power_up_visuals.h"
#include "game/stickmen_fixture.h"

namespace powerups_test {

using namespace game;
using engine::GameObject;
using engine::Vec3;
using stickmen_test::kFrame;

struct PowerUps : stickmen_test::Arena {
  PowerUpManager* manager = nullptr;
  PowerUpSpawner* spawner = nullptr;
  std::vector<GameObject*> points;

  void SetUp() override {
    Build();
    RegisterPropTemplates(scene->templates());
    RegisterPowerUpTemplates(scene->templates());
    engine::Scene::ConstructionScope build(*scene);
    manager = scene->CreateObject("PowerUpManager")->AddComponent<PowerUpManager>();
    LinkPowerUpTemplates(scene->templates(), *manager);
    hub->PowerUpManager = manager;
    GameObject* parent = scene->CreateObject("PowerUpSpawnPoints", &level->gameObject());
    for (const Vec3& at : {Vec3(-6, 0, -6), Vec3(6, 0, -6), Vec3(-6, 0, 6), Vec3(6, 0, 6)}) {
      GameObject* p = scene->CreateObject("SpawnPoint", parent);
      p->transform().SetLocalPosition(at);
      points.push_back(p);
    }
    spawner = parent->AddComponent<PowerUpSpawner>();
    spawner->SpawnPointParent = parent;
    spawner->PowerUpsParent = scene->CreateObject("PowerUps", &level->gameObject());
    level->PowerUpSpawner = spawner;
  }

  // A pickup of `kind` on the spawn point `point`, caught only once it has appeared.
  PowerUp* Pickup(PowerUpsType kind, int point = 0) {
    spawner->IsPowerUpFirstSpawn = true;
    spawner->FirstSpawnFor = kind;
    auto free = spawner->SpawnPoints;
    const engine::Ref<GameObject> at = points[static_cast<std::size_t>(point)];
    spawner->SpawnPoints = {at};
    GameObject* o = spawner->SpawnPowerUp();
    std::erase(free, at);
    spawner->SpawnPoints = free;
    return o ? o->GetComponent<PowerUp>() : nullptr;
  }

  // A stickman that has started (registered with its team).
  Humanoid* Started(bool isFriend, Vec3 at = Vec3(0)) {
    Humanoid* h = Spawn(isFriend, at);
    Frames(1);
    return h;
  }

  static int Buffs(const Humanoid& h) {
    int n = 0;
    for (const GameObject* c : h.gameObject().children())
      if (c->GetComponent<PowerUpBuff>()) ++n;
    return n;
  }
};

}  // namespace powerups_test
