// On the shipped game scene: a friend shot from the slingshot comes down on a pickup, catches it
// and then plays as that kind makes it play.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/content/game_scene.h"
#include "game/content/stickman_template.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/game_scene_fixture.h"
#include "game/level/game_core.h"
#include "game/local_services.h"
#include "game/powerups/power_up.h"
#include "game/powerups/power_up_spawner.h"
#include "game/props/bomb.h"
#include "game/services/remote_game_config.h"
#include "game/slingshot/slingshot.h"
#include "game/stickmen/humanoid.h"
#include "support/temp_dir.h"

namespace powerups_test {
namespace {

using namespace game;
using engine::Vec3;

using scene_test::kAssets;
using scene_test::kFrame;
const Vec3 kShot{0, 5, 9};  // [Units: m/s] a lob into the middle of the arena

struct ShippedScene {
  test::TempDir dir;
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  GameData* hub = nullptr;
  LevelData* level = nullptr;
  PowerUpSpawner* spawner = nullptr;

  // Level 1 of the shipped list (its own pickups are off) played to five items, so that the
  // level goes on while the friend plays out its power-up.
  ShippedScene() {
    RemoteGameConfig remote = scene_test::ShippedRemote(scene_test::NeedToWin(5));
    remote.meta_enabled = 0;
    test::InstallLocalServices(dir.path(), std::make_shared<EventLog>(), remote,
                               [] { return 10.0; });
    scene = std::make_unique<engine::Scene>(3);
    scene->MakeCurrent();
    loop = std::make_unique<engine::Loop>(*scene);
    hub = BuildGameScene(*scene, {kAssets}).data;
  }
  ~ShippedScene() {
    scene.reset();
    test::UninstallServices(dir.path());
  }
  ShippedScene(const ShippedScene&) = delete;
  ShippedScene& operator=(const ShippedScene&) = delete;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop->RunFrame(kFrame);
  }
  template <class F>
  bool FramesUntil(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      loop->RunFrame(kFrame);
      if (done()) return true;
    }
    return false;
  }

  // Play on, and the first friend seated on the slingshot.
  Humanoid* Seated() {
    Frames(3);
    level = hub->LevelData();
    if (!level || !level->PowerUpSpawner) return nullptr;
    spawner = level->PowerUpSpawner.get();
    Slingshot* sling = level->PlayerSlingshot();
    if (!FramesUntil([&] { return sling->HasObjectConnected(); }, 8)) return nullptr;
    for (const auto& f : level->Friends)
      if (f && f->State == HumanoidState::Sitting) return f.get();
    return nullptr;
  }

  // A pickup of `kind` at `at`, caught once it has appeared a second later.
  PowerUp* Pickup(PowerUpsType kind, const Vec3& at) {
    engine::GameObject* point = scene->CreateObject("TestPoint", &level->gameObject());
    point->transform().SetPosition({at.x, 0, at.z});
    spawner->FirstSpawnFor = kind;
    spawner->IsPowerUpFirstSpawn = true;
    const auto free = spawner->SpawnPoints;
    spawner->SpawnPoints = {point};
    engine::GameObject* o = spawner->SpawnPowerUp();
    spawner->SpawnPoints = free;
    return o ? o->GetComponent<PowerUp>() : nullptr;
  }

  // Shoots the seated friend with a pickup at `at` (far away for the dry run); where its body
  // came down through a pickup's height.
  Vec3 Shoot(Humanoid& h, PowerUpsType kind, const Vec3& at) {
    Pickup(kind, at);
    Frames(static_cast<int>(1.1 / kFrame));
    h.PushObject(kShot);
    Vec3 down{0};
    bool rising = true;
    FramesUntil(
        [&] {
          const Vec3 p = h.RootSkeletonPosition();
          if (!rising && p.y < 1.0f && down == Vec3(0)) down = p;
          rising = rising && h.mainRigidbody->velocity().y > 0;
          return down != Vec3(0) || h.SizeMultCount > 0 || h.IsHasWeapon || h.IsHasBomb;
        },
        4);
    return down;
  }
};

// The same shot in the same scene comes down in the same place: the dry run finds it.
Vec3 LandingSpot() {
  ShippedScene dry;
  Humanoid* h = dry.Seated();
  if (!h) return Vec3(0);
  return dry.Shoot(*h, PowerUpsType::Bomb, {9, 0, 14});
}

TEST(PowerUpScenario, AShotFriendCatchesEachKindAndPlaysIt) {
  const Vec3 spot = LandingSpot();
  ASSERT_NE(spot, Vec3(0)) << "the dry run's shot never came down";
  for (PowerUpsType kind :
       {PowerUpsType::SizeMult, PowerUpsType::Weapon, PowerUpsType::Bomb, PowerUpsType::Clones}) {
    SCOPED_TRACE(ToString(kind));
    ShippedScene s;
    Humanoid* h = s.Seated();
    ASSERT_NE(h, nullptr);
    const float hit = h->HitPower();
    const std::size_t friends = s.level->Friends.size();
    s.Shoot(*h, kind, spot);
    ASSERT_TRUE(s.FramesUntil([&] { return !s.spawner->caughtPowerUps.empty(); }, 2))
        << "the shot friend never caught the pickup";
    ASSERT_EQ(s.spawner->caughtPowerUps.front(), kind);

    switch (kind) {
      case PowerUpsType::SizeMult: {
        EXPECT_NEAR(h->transform().localScale().y, 1.75f, 1e-4f) << "visibly bigger";
        EXPECT_FLOAT_EQ(h->HitPower(), 2 * hit) << "and hits harder";
        // It gets up and goes on playing, big.
        EXPECT_TRUE(s.FramesUntil(
            [&] {
              return h->State == HumanoidState::RunningForFood ||
                     h->State == HumanoidState::RunningWithFood ||
                     h->State == HumanoidState::RunningForFight ||
                     h->State == HumanoidState::OnFight;
            },
            8));
        break;
      }
      case PowerUpsType::Weapon: {
        ASSERT_TRUE(h->IsHasWeapon);
        EXPECT_EQ(h->placeForWeaponTransform->children().size(), 1u);
        EXPECT_FLOAT_EQ(h->HitPower(), 3 * hit);
        // Set against an opponent, it fights with the weapon clips.
        s.FramesUntil([&] { return h->State == HumanoidState::RunningForFood; }, 8);
        engine::GameObject* o = s.scene->Instantiate(kOpponentStickmanTemplate,
                                                     h->transform().position() + Vec3(0, 0, 2.5f));
        Humanoid* opponent = o->GetComponent<Humanoid>();
        opponent->isClone = true;  // it stays in the arena instead of walking to its slingshot
        s.Frames(1);
        h->RunForFight(opponent);
        const bool swung = s.FramesUntil(
            [&] { return h->animator->currentStateName().rfind("Weapon Fight", 0) == 0; }, 40);
        EXPECT_TRUE(swung) << "never swung its weapon; last state "
                           << h->animator->currentStateName();
        break;
      }
      case PowerUpsType::Bomb: {
        ASSERT_TRUE(h->IsHasBomb);
        ASSERT_NE(h->CarriedBomb(), nullptr);
        s.Frames(60);
        ASSERT_TRUE(h->IsAlive());
        h->HitWith(10);
        EXPECT_FALSE(h->IsHasBomb) << "a hit sets the bomb off";
        s.Frames(2);
        EXPECT_FALSE(h->IsAlive()) << "and it takes its carrier with it";
        break;
      }
      case PowerUpsType::Clones: {
        const std::size_t made = s.level->Friends.size() - friends;
        EXPECT_GE(made, 2u);
        std::vector<engine::Ref<Humanoid>> clones;
        for (const auto& f : s.level->Friends) {
          if (!f || !f->isClone) continue;
          clones.push_back(f);
          // Where the flyer touched the pickup: within the trigger's reach and a step aside.
          const Vec3 d = f->transform().position() - spot;
          EXPECT_LT(std::hypot(d.x, d.z), 3.0f) << "beside the one that caught it";
        }
        EXPECT_EQ(clones.size(), made);
        s.Frames(60);
        for (const auto& c : clones) {
          ASSERT_TRUE(c);
          EXPECT_TRUE(c->State == HumanoidState::RunningForFood ||
                      c->State == HumanoidState::RunningWithFood ||
                      c->State == HumanoidState::RunningForFight ||
                      c->State == HumanoidState::OnFight)
              << HumanoidStateName(c->State);
        }
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace
}  // namespace powerups_test
