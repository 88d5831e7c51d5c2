// The super hit's lock: an opponent caught under the aim mark waits, frozen, for the shot that
// kills it, and is let go when the slow motion ends.
#include <cmath>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/core/level_data.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_prediction.h"
#include "game/stickmen/humanoid.h"

namespace game {

void Humanoid::LockWhileSlowmo() {
  const engine::Vec3 at = transform().position();
  // 1.2 m before the mark on the slingshot's side, so the shooter's arc runs into the body.
  engine::Vec3 d(0);
  const LevelData* level = Level();
  if (const Slingshot* sling = level ? level->PlayerSlingshot() : nullptr) {
    d = at - sling->transform().position();
    d.y = 0;
    const float len = glm::length(d);
    d = len > 1e-5f ? d / len * 1.2f : engine::Vec3(0);
  }
  isLocked = true;
  const ObjectTrajectoryPrediction* preview = ObjectTrajectoryPrediction::Instance();
  const engine::GameObject* mark = preview ? preview->CurrentTrajectoryMark.get() : nullptr;
  warpPos = mark ? mark->transform().position() - d : at;
  warpPos.y = at.y;
  if (engine::Rigidbody* b = mainRigidbody.get()) {
    b->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    b->SetKinematic(true);
  }
  StopAiRoutine();
  Invoke("DelayedWarpToPos", 0.2f, [this] { DelayedWarpToPos(); });
  if (engine::NavMeshAgent* a = ai.get()) {
    a->speed = 0;
    a->acceleration = 0;
    a->SetVelocity(engine::Vec3(0));
    a->SetEnabled(false);
  }
}

void Humanoid::DelayedWarpToPos() {
  // A disabled agent moves its object to the point (onto the surface when one is near).
  if (engine::NavMeshAgent* a = ai.get()) a->Warp(warpPos);
  // Where the warp put the object: the body has not been stepped there yet.
  const engine::Vec3 p = transform().position();
  transform().SetPosition({p.x, 0, p.z});
  if (engine::Rigidbody* b = mainRigidbody.get())
    b->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
}

void Humanoid::UnlockAfterSlowmo() {
  if (!IsAlive()) return;
  isLocked = false;
  if (engine::NavMeshAgent* a = ai.get()) {
    a->speed = regularSpeed;
    a->acceleration = regularAcceleration;
  }
  SetAiActive();
  SetMainKinematic(false);
  RunForFood();
  StartAiRoutine();
}

}  // namespace game
