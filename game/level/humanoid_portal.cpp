/*
 * Runs one frame-stepped animation that scales the effect along a curve, triggers the linked
 * spawner once on the way, then hides the effect.
 */
#include "game/level/humanoid_portal.h"

#include "engine/core/time.h"
#include "game/level/spawner.h"

namespace game {

void HumanoidPortal::StartSpawning() {
  if (engine::GameObject* vfx = portalVFX.get()) {
    vfx->transform().SetLocalScale(engine::vec3::zero);
    vfx->SetActive(true);
  }
  RestartRoutine(handle_, PortalRoutine());
}

engine::Routine HumanoidPortal::PortalRoutine() {
  const float length = portalAnimationTimer > 0 ? portalAnimationTimer : 1e-3f;
  float t = 0;
  bool spawned = false;
  while (true) {
    t += time().deltaTime;
    const float u = t / length;
    if (engine::GameObject* vfx = portalVFX.get()) {
      vfx->transform().SetLocalScale(engine::Vec3(portalScaleCurve.Evaluate(engine::Clamp01(u))));
    }
    // Here u is not clamped, so a long frame that jumps past the end still spawns: with length 1
    // and threshold 0.6, t = 1.3 passes.
    if (!spawned && u >= spawnHumanoidOnCoefficent) {
      spawned = true;
      if (Spawner* spawner = mySpawner.get()) spawner->SpawnObject();
    }
    co_await engine::NextFrame{};
    if (t >= length) break;
  }
  if (engine::GameObject* vfx = portalVFX.get()) vfx->SetActive(false);
}

}  // namespace game
