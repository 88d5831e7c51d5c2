// The level controller's super hit: the charge while the player aims at an opponent, the
// trigger on release and the release of the locked opponents when the slow motion ends.
#include <algorithm>
#include <cstdint>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/camera/game_camera.h"
#include "game/core/game_data.h"
#include "game/core/layers.h"
#include "game/core/level_data.h"
#include "game/feedback/haptic_manager.h"
#include "game/level/game_core.h"
#include "game/services/velmor_imp.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_prediction.h"
#include "game/stickmen/humanoid.h"
#include "game/themes/colors_manager.h"

namespace game {

namespace {

engine::GameObject* AimMark() {
  const ObjectTrajectoryPrediction* preview = ObjectTrajectoryPrediction::Instance();
  return preview ? preview->CurrentTrajectoryMark.get() : nullptr;
}

Humanoid* LoadedStickman(GameData& data) {
  const LevelData* level = data.LevelData();
  const Slingshot* sling = level ? level->PlayerSlingshot() : nullptr;
  const engine::GameObject* loaded = sling ? sling->ConnectedObject.get() : nullptr;
  return loaded ? loaded->GetComponent<Humanoid>() : nullptr;
}

bool IsLivingOpponent(const Humanoid& h) {
  return h.gameObject().CompareTag(GameData::OpponentTag) && h.IsAlive();
}

}  // namespace

std::vector<Humanoid*> GameCore::StickmenUnderMark(const engine::GameObject& mark) const {
  std::vector<Humanoid*> out;
  game::GameData* data = GameData.get();
  if (!data) return out;
  const LevelData* level = data->LevelData();
  const bool boss = level && level->IsBossLevel;
  // The boss is found through its bones, everyone else through the standing body's collider.
  // Only stickmen's layers are asked: the floor, the food and the ragdolls' bones under the mark
  // would each be tested against the sphere for nothing.
  const std::uint32_t layers =
      boss ? Layers::Bit(Layers::Stickman) | Layers::Bit(Layers::StickmanRagdoll)
           : Layers::Bit(Layers::Stickman);
  for (engine::Collider* c : engine::PhysicsWorld::Get(scene()).OverlapSphere(
           mark.transform().position(), data->SlowmoCheckSphereRadius(), layers)) {
    Humanoid* h = nullptr;
    if (boss) {
      if (const StickmanBodyPart* part = c->gameObject().GetComponent<StickmanBodyPart>())
        h = part->humaniodComponent.get();
    } else {
      h = c->gameObject().GetComponent<Humanoid>();
    }
    if (h) out.push_back(h);
  }
  return out;
}

void GameCore::CheckSuperHitGain() {
  game::GameData* data = GameData.get();
  const engine::GameObject* mark = AimMark();
  if (!data || !mark) return;
  catchedHumanoid.clear();
  if (!LoadedStickman(*data)) return;
  const float dt = time().deltaTime;
  for (Humanoid* h : StickmenUnderMark(*mark)) {
    if (!IsLivingOpponent(*h) || !IsReadyToFightState(h->State)) continue;
    data->GainSuperHitValue = std::clamp(data->GainSuperHitValue + dt, 0.0f, data->SuperGainTimer);
    catchedHumanoid.emplace_back(h);
    // One pulse when the charge fills, not one per step of the hold.
    if (data->GainSuperHitValue >= data->SuperGainTimer && !hapticPlayed) {
      hapticPlayed = true;
      HapticManager::HapticMedium();
    }
    return;
  }
  hapticPlayed = false;
  data->GainSuperHitValue = std::clamp(data->GainSuperHitValue - dt, 0.0f, data->SuperGainTimer);
}

void GameCore::CheckIfThereShouldBeSuperHit() {
  game::GameData* data = GameData.get();
  if (!data || data->GainSuperHitValue < data->SuperGainTimer) return;
  Humanoid* shooter = LoadedStickman(*data);
  engine::GameObject* mark = AimMark();
  if (!shooter || !mark) return;
  // Links to stickmen gone with a reload must not pass for a catch.
  catchedHumanoids.erase(std::remove_if(catchedHumanoids.begin(), catchedHumanoids.end(),
                                        [](const engine::Ref<Humanoid>& h) { return !h; }),
                         catchedHumanoids.end());
  for (Humanoid* h : StickmenUnderMark(*mark)) {
    if (!IsLivingOpponent(*h)) continue;
    const bool already = std::any_of(catchedHumanoids.begin(), catchedHumanoids.end(),
                                     [h](const engine::Ref<Humanoid>& c) { return c.get() == h; });
    if (already) continue;
    if (!h->isBoss) h->LockWhileSlowmo();
    catchedHumanoids.emplace_back(h);
    break;
  }
  if (!catchedHumanoids.empty()) {
    shooter->isSlowmoBoy = true;
    if (GameCamera* camera = GameCamera::Instance()) camera->Slowmo();
    // The scene darkens while the hit plays out, and lightens again after it lands.
    if (ColorsManager* colors = data->ColorsManager.get()) colors->SwitchColorToSuperHit();
    mark->SetActive(false);
    HapticManager::HapticMedium();
    if (data->velmor) data->velmor->FireSingleEvent("super_hit");
  }
  data->GainSuperHitValue = 0;
}

void GameCore::UnlockAfterSlowmo() {
  for (const auto& ref : catchedHumanoids) {
    if (Humanoid* h = ref.get()) h->UnlockAfterSlowmo();
  }
  catchedHumanoids.clear();
}

void GameCore::SuperHitLanded(engine::GameObject* victimBody) {
  if (GameCamera* camera = GameCamera::Instance()) camera->targetLookAtObject = victimBody;
  game::GameData* data = GameData.get();
  if (ColorsManager* colors = data ? data->ColorsManager.get() : nullptr)
    colors->SwitchColorsToRegularDelayed();
}

void GameCore::AimMoved() {
  if (GameCamera* camera = GameCamera::Instance()) camera->TweakLookAtPos();
  CheckSuperHitGain();
}

}  // namespace game
