// The walk to the team's slingshot, the seat, the launch and the flight's hits.
#include <algorithm>

#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/level_flow.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/haptic_manager.h"
#include "game/slingshot/shootable_object.h"
#include "game/slingshot/slingshot.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/rosters.h"

namespace game {

void Humanoid::FindSlingshot() {
  const LevelData* level = Level();
  slingshot = level ? GetMySlingshot(*level, *this) : nullptr;
}

void Humanoid::RunToSlingshot() {
  Slingshot* s = slingshot.get();
  // Without a slingshot a new stickman stays for its decisions.
  if (!s) return;
  SetMainKinematic(true);
  SetAgentStoppingDistance(0);
  State = HumanoidState::RunToSlingshot;
  StopAction();
  RunToPosition(&s->gameObject(), engine::Vec3(0), HumanoidState::RunToSlingshot);
  if (engine::NavMeshAgent* a = ai.get()) a->speed = regularSpeed;
  SetMoveTrigger();
}

void Humanoid::SitOnSlingShot() {
  State = HumanoidState::Sitting;
  if (engine::NavMeshAgent* a = ai.get()) a->isStopped = true;
  StopAction();
  actionRoutine = StartRoutine(SitRoutine());
  SetTrigger(sitOnSlingshotKey);
  SetMainColliderEnabled(false);
  if (engine::Rigidbody* b = mainRigidbody.get()) {
    b->SetKinematic(true);
    b->SetUseGravity(false);
  }
}

engine::Routine Humanoid::SitRoutine() {
  const engine::Vec3 start = transform().position();
  const engine::Quat startRotation = transform().rotation();
  // Friends face the arena along +z, opponents along -z.
  const engine::Quat facing =
      engine::LookRotation(isFriend ? engine::vec3::forward : -engine::vec3::forward);
  float t = 0;
  for (;;) {
    Slingshot* s = slingshot.get();
    if (!s) co_return;
    const engine::Vec3 seat = s->SeatPosition();
    if (t >= sitOnPushPartTimer) {
      engine::NavMeshAgent* a = ai.get();
      if (a && a->enabled()) a->Warp(seat);
      transform().SetPosition(seat);
      SetAgentEnabled(false);
      if (engine::GameObject* seatObject = s->shootableObjectPos.get())
        gameObject().SetParent(seatObject, true);
      s->ConnectObject(&gameObject());
      co_return;
    }
    t += time().deltaTime;
    const float f = std::min(1.0f, t / sitOnPushPartTimer);
    const engine::Vec3 at = engine::Lerp(start, seat, f);
    engine::NavMeshAgent* a = ai.get();
    if (a && a->enabled()) a->Warp(at);
    transform().SetPosition(at);
    transform().SetRotation(glm::slerp(startRotation, facing, f));
    co_await engine::NextFrame{};
  }
}

void Humanoid::PushObject(const engine::Vec3& velocity) {
  PushObjectStart(velocity);
  // The flight clip poses the held bones while the main body flies; its RagdollPush lets the
  // ragdoll take over, and the animator stops placing the bones then (RagdollPush, landing).
  SetTrigger(flyingKickKey);
}

void Humanoid::PushObjectStart(const engine::Vec3& velocity) {
  ActivateRagdoll(true);
  State = HumanoidState::Fly;
  // The seat's hold on the agent ends with the launch; kept, it would stand still after landing.
  if (engine::NavMeshAgent* a = ai.get()) a->isStopped = false;
  // Until the ragdoll takes over, the main body carries the flight and the bones stay
  // kinematic under it, posed by the clip. Held bones touch nothing that does not move (the
  // floor, a standing stickman), so the main body flies on its own collider, which takes the
  // contacts; the bones' colliders stay off so that they do not shove it.
  if (ShootableObject* s = shootableComponent.get()) s->ActivateColliders(false);
  SetMainColliderEnabled(true);
  if (engine::Rigidbody* b = mainRigidbody.get()) b->SetVelocity(velocity);
  if (isSlowmoBoy) StartSuperHitFire();
}

// The flyer (in Fly or Lying) has touched `target`.
void Humanoid::FlightHit(Humanoid& target, const std::string& hitBodyPart) {
  engine::Rigidbody* body = mainRigidbody.get();
  const engine::Vec3 own = body ? body->velocity() : engine::Vec3(0);
  const engine::Vec3 v =
      own * (State == HumanoidState::Fly ? flyVelocityMultiplier : lyingVelocityMultiplier);
  if (canHitOnFly) {
    CreateHitParticle(GameData ? GameData->OrdinarHitParticle : nullptr);
    if (target.isBoss) {
      const engine::Vec3 away = transform().position() - target.transform().position();
      const float len = glm::length(away);
      const engine::Vec3 dir = len > 1e-5f ? away / len : -own;
      PushWithRagdoll(dir * (glm::length(own) / 10), false, true);
      const float h = HitPower() * (isSlowmoBoy ? 4.0f : 2.0f);
      if (hitBodyPart == GameData::HeadTag) {
        target.HitReactHeadshot(h);
      } else {
        target.HitReact(h);
      }
    } else {
      target.HitOnFlyByRagdoll(2 * HitPower(), this, v);
      ActivateRagdoll(true);
      // The kick has landed: the body goes limp and tumbles on from the hit, rather than
      // sweeping its held bones through the one it hit.
      RagdollPush();
    }
    canHitOnFly = false;
    HapticManager::HapticHeavy();
    if (AudioManager* audio = AudioManager::Instance()) audio->FlightHit();
  } else if (target.IsReadyToFight() && !target.isBoss) {
    target.HitOnFlyByRagdoll(layHitPower, this, v);
  }
  if (isSlowmoBoy) {
    // The super hit has struck: the slow motion watches the victim from here on.
    SuperHitStruck(target);
    HapticManager::HapticHeavy();
    if (LevelFlow* flow = LevelFlow::Instance())
      flow->SuperHitLanded(target.RootSkeletonTransform());
    isSlowmoBoy = false;
  }
}

void Humanoid::HitOnFlyByRagdoll(float power, Humanoid* who, const engine::Vec3& pushVelocity) {
  if (!who || (isLocked && !who->isSlowmoBoy) || IsHurricane) return;
  for (const auto& h : hittedOnByRagdollBy)
    if (h.get() == who) return;
  hittedOnByRagdollBy.emplace_back(who);
  HitWith(power);
  SetMainKinematic(false);
  PushWithRagdoll(pushVelocity * (isLocked ? 1.25f : 1.0f), false, true);
  if (who->isSlowmoBoy) SetDeadAndCount();
}

}  // namespace game
