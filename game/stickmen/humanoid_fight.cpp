// Fights, damage, death and what follows it: the burst, the fade, still scenery, cleaning away.
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/level_flow.h"
#include "game/economy/money_manager.h"
#include "game/feedback/audio_manager.h"
#include "game/feedback/haptic_manager.h"
#include "game/slingshot/shootable_object.h"
#include "game/stickmen/arrow.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/humanoid_food.h"
#include "game/stickmen/rosters.h"

namespace game {

namespace {
constexpr float kTurnFraction = 0.25f;      // of the way to facing the target, per frame
constexpr float kBossTurnFraction = 0.05f;  // the boss turns slowly
constexpr float kCleanAfter = 30;           // [Units: s] a dead body stays this long
// [Units: m/s] Nothing on the arena falls this fast; a body dropped into the void does within a
// second and a half.
constexpr float kFallingAwaySpeed = 15;
constexpr float kShrinkTime = 0.45f;  // [Units: s]

// The states in which a stickman answers an attack by fighting back.
bool FightsBack(HumanoidState s) {
  switch (s) {
    case HumanoidState::Idle:
    case HumanoidState::GettingUp:
    case HumanoidState::RunningForFood:
    case HumanoidState::RunningForFight:
    case HumanoidState::RunningForReanimation:
    case HumanoidState::RunningWithFood:
    case HumanoidState::isHurricane:
    case HumanoidState::OnStun:
      return true;
    default:
      return false;
  }
}
}  // namespace

// Entry to a fight, ending in a chase, a blow at once or a refusal. What the stickman was
// reanimating is let go first, even if the call then refuses. With no target a boss goes idle,
// while others carry on as they were.
void Humanoid::RunForFight(Humanoid* target) {
  ReleaseReanimatable();
  if (IsHurricane || isLocked || isFreezed) return;
  if (!target) {
    if (isBoss) {
      State = HumanoidState::Idle;
      SetTrigger(idleKey);
    }
    return;
  }
  // A boss only gives up on a target that cannot be hit. Others need one that is ready to fight
  // and otherwise go back to the food; the level's boss is the exception and can be run at in any
  // state.
  if (isBoss) {
    if (target->CanNotBeHitted()) {
      StopAction();
      return;
    }
  } else if (!target->IsReadyToFight() && target != LevelBoss()) {
    StopAiRoutine();
    RunToFoodPos();
    StartAiRoutine();
    return;
  }
  if (hasFood) UnattachFood();
  isOnHandToHand = false;
  currentTarget = target;
  // Forces do not move a kinematic body, so physics will not fight the agent during the run.
  SetMainKinematic(true);
  State = HumanoidState::RunningForFight;
  ConfigureAgent(regularSpeed, fightAcceleration, prefightStoppingDistance, fightAngularSpeed);
  if (DistanceTo(*target) > handToHandFightDistance) {
    SetMoveTrigger();
  } else {
    StartFight();
  }
  // The chase starts in both branches, even when the blows have already begun, because it also
  // keeps the stickman turned to its target.
  StopAction();
  actionRoutine = StartRoutine(ChaseRoutine());
}

// Makes one pass per frame for as long as currentTarget is set. The reference is read anew each
// time, since the target can be destroyed or swapped between frames. While either side is dead the
// loop only waits.
engine::Routine Humanoid::ChaseRoutine() {
  SetAiActive();
  engine::Vec3 asked{0};  // where the path last asked for leads
  bool hasAsked = false;
  while (true) {
    Humanoid* target = currentTarget.get();
    if (!target) {
      ProcessAiBehavior();
      co_return;
    }
    if (target->IsAlive() && IsAlive()) {
      engine::NavMeshAgent* agent = ai.get();
      const engine::Vec3 to = target->transform().position();
      if (agent && agent->isOnNavMesh()) {
        // A new path only once the target has moved by a tenth of the way to it (10 cm at
        // least), or someone else has sent the agent elsewhere: asked for every frame, a long
        // chase was the costliest thing outside the physics.
        const float reach = std::max(0.1f, 0.1f * glm::distance(to, transform().position()));
        // With the target 20 m away reach is 2 m, so smaller moves keep the old path; at 0.5 m the
        // floor of 0.1 m applies. A refused request leaves asked and hasAsked alone, so a first
        // request that fails is repeated next frame.
        const bool stale = !hasAsked || glm::distance(agent->destination(), asked) > 1e-3f ||
                           glm::distance(to, asked) > reach;
        if (stale && agent->SetDestination(to)) {
          asked = to;
          hasAsked = true;
        }
      }
      // Height is dropped so that the body stays upright on slopes. Directly above or below the
      // target no direction is left, and the turn is skipped.
      engine::Vec3 flat = to - transform().position();
      flat.y = 0;
      if (glm::length(flat) > 1e-4f) {
        const engine::Quat facing = engine::LookRotation(flat);
        // At 0.25 about a third of the angle remains after four frames (0.75^4 = 0.32); the boss
        // at 0.05 still has 0.81 of it.
        const float f = isBoss ? kBossTurnFraction : kTurnFraction;
        transform().SetRotation(glm::slerp(transform().rotation(), facing, f));
      }
    }
    co_await engine::NextFrame{};
  }
}

// Switches from running to blows. RandomFightAnim may clear or replace currentTarget, which is why
// the target is read again after it.
void Humanoid::StartFight() {
  if (State == HumanoidState::Reanimating || State == HumanoidState::isHurricane) return;
  if (IsHasBow) {
    if (engine::NavMeshAgent* a = ai.get()) a->SetVelocity(engine::vec3::zero);
  }
  if (!IsAlive()) SetDead();
  Humanoid* target = currentTarget.get();
  if (!target) return;
  if (!target->IsReadyToFight() && target != LevelBoss()) return;
  if (hasFood) UnattachFood();
  SetRootMotion(true);
  SetAgentStoppingDistance(fightStoppingDistance);
  State = HumanoidState::OnFight;
  RestartAnimator();
  RandomFightAnim();
  target = currentTarget.get();
  if (!target) {
    RunForFood();
    return;
  }
  // This side is already OnFight, a state FightsBack does not list, so the target's own StartFight
  // does not call back here and the two cannot provoke each other without end.
  if (FightsBack(target->State) && target->IsAlive()) target->RunForFight(this);
}

// Checks the target before each blow and reaches PlayFightAnim only with a living opponent within
// reach, or with one newly found when there was none.
void Humanoid::RandomFightAnim() {
  if (IsHurricane) return;
  if (!IsAlive()) SetDead();
  CheckWhoWin();
  if (Humanoid* target = currentTarget.get()) {
    UpdateFightDistance();
    // A target that has died or is now on the same team is dropped. The boss looks for the next
    // opponent straight away; the others return to the food.
    if (!target->IsAlive() || target->IsFriend() == isFriend) {
      currentTarget.reset();
      if (isBoss) {
        currentTarget = FindNearestNotFriendlyHumanoid(true);
        if (currentTarget) RunForFight(currentTarget.get());
      } else {
        RunForFood();
      }
      return;
    }
    if (DistanceTo(*target) > handToHandFightDistance) {
      StopAction();
      if (hasFood) RunWithFood();
      return;
    }
    if (isBoss || IsHasWeapon) SetRootMotion(true);
    if (IsHasBomb) {
      DetonateBomb();  // a carrier's fight is its bomb going off
      return;
    }
  } else {
    if (!IsPlaying()) {
      CheckWhoWin();
      return;
    }
    currentTarget = FindNearestNotFriendlyHumanoid(true);
    if (!currentTarget) {
      ProcessAiBehavior();
      return;
    }
  }
  PlayFightAnim();
}

// A weapon takes precedence over a bow, and bare hands come last. The flag tells
// CheckFightDistance that blows are under way, so that it does not start them again.
void Humanoid::PlayFightAnim() {
  isOnHandToHand = true;
  engine::Animator* a = animator.get();
  if (IsHasWeapon) {
    SetTrigger(playWeaponFightAnimTriggerKey);
    if (a) a->SetInteger(fightWeaponAnimIntKey, RandomFightWeaponIndex());
  } else if (IsHasBow) {
    if (engine::NavMeshAgent* agent = ai.get()) agent->SetVelocity(engine::vec3::zero);
    SetRootMotion(true);
    SetTrigger(arrowShootKey);
  } else {
    SetTrigger(playFightAnimTriggerKey);
    if (a) a->SetInteger(fightAnimIntKey, RandomFightIndex());
  }
}

void Humanoid::UpdateFightDistance() {
  if (Humanoid* target = currentTarget.get()) {
    // A big target, or a fighter that is neither big nor an archer, leads to the target's distance
    // being used. With 1 m of its own, an archer stops at 2 m before a big target with 2 m, but
    // keeps 1 m before an ordinary one.
    if (target->IsBigSize || (!IsHasBow && !IsBigSize))
      fightStoppingDistance = target->fightStoppingDistance;
  }
  SetAgentStoppingDistance(fightStoppingDistance);
}

// Decides again as the distance to the target changes. Blows start on coming within reach, not on
// later checks there. Out of reach, food on the level comes first; without it the nearest opponent
// is chased, and failing that the stickman waits at the spawner.
void Humanoid::CheckFightDistance() {
  if (!IsPlaying() || isLocked || isFreezed) return;
  Humanoid* target = currentTarget.get();
  if (!target) {
    if (isBoss) RunForFood();
    return;
  }
  if (DistanceTo(*target) <= handToHandFightDistance) {
    if (!isOnHandToHand) RandomFightAnim();
    isOnHandToHand = true;
    return;
  }
  if (!CurrentFood()) {
    currentTarget = FindNearestNotFriendlyHumanoid(true);
    if (currentTarget) {
      RunForFight(currentTarget.get());
    } else {
      RunToPosition(FoodSpawnerObject(), engine::vec3::zero, HumanoidState::RunningForFood);
    }
    return;
  }
  RunForFood();
}

// Lands the blow. An archer without a usable arrow falls through to a direct hit.
void Humanoid::HitTarget() {
  CheckWhoWin();
  Humanoid* target = currentTarget.get();
  if (!IsAlive() || !IsReadyToFightState(State) || !target) return;
  if (target->CanNotBeHitted()) return;
  // The arrow deals the blow where it lands.
  if (IsHasBow && ShootArrow()) return;
  // This may kill the target and change currentTarget, so CreateHitParticle looks it up again and
  // shows nothing for a dead one.
  if (target->IsAlive()) target->HitWith(HitPower());
  if (AudioManager* audio = AudioManager::Instance()) audio->Punch();
  CreateHitParticle(GameData ? GameData->OrdinarHitParticle : nullptr);
}

// Returns null if no arrow could be shot, which tells HitTarget to strike directly. The arrow is
// given the point where the target is now, not the target itself.
engine::GameObject* Humanoid::ShootArrow() {
  Humanoid* target = currentTarget.get();
  if (!arrowPrefab || !target) return nullptr;
  const engine::GameObject* bow = placeForBowTransform.get();
  const engine::Vec3 from = bow ? bow->transform().position() : RootSkeletonPosition();
  // Beside the archer, so that an arrow still in flight goes with the arena it was shot in.
  engine::GameObject* fired =
      scene().Instantiate(*arrowPrefab, from, engine::IdentityQuat(), gameObject().parent());
  Arrow* arrow = fired ? fired->GetComponent<Arrow>() : nullptr;
  if (!arrow) {
    // An instance without an Arrow would never be launched, so it is removed again.
    if (fired) scene().Destroy(fired);
    return nullptr;
  }
  arrow->Launch(target->RootSkeletonPosition(), isFriend, HitPower());
  return fired;
}

void Humanoid::HitWith(float hitWithPower) {
  if (!IsAlive() || isLocked) return;
  // A bomb carrier takes no damage: its bomb goes off, which kills it.
  if (IsHasBomb && DetonateBomb()) return;
  currentHp -= hitWithPower;
  // Exactly zero is death too: 10 points less a hit of 10 kills.
  if (currentHp <= 0) DieByOpponentHit();
  // A carrier that is hit loses the food before RunForFood runs; a hurricane is not diverted.
  if (hasFood && !IsHurricane) {
    UnattachFood();
    RunForFood();
  }
}

// A stunning hit costs half as much again, so a power of 10 takes 15 points; the headshot takes
// 20.
void Humanoid::HitReact(float power) {
  HitWith(power * 1.5f);
  // A fight trigger still pending could cut the reaction short.
  ResetTrigger(playFightAnimTriggerKey);
  if (engine::Animator* a = animator.get()) a->Play("Hit React");
  State = HumanoidState::OnStun;
  SetMainKinematic(true);
}

void Humanoid::HitReactHeadshot(float power) {
  HitWith(power * 2);
  ResetTrigger(playFightAnimTriggerKey);
  if (engine::Animator* a = animator.get()) a->Play("Headshot React");
  State = HumanoidState::OnStun;
  SetMainKinematic(true);
}

// Ends the stun: the body goes back to physics, with its speed cleared so that it does not slide
// off.
void Humanoid::HitReactOver() {
  if (engine::Rigidbody* b = mainRigidbody.get()) {
    b->SetKinematic(false);
    b->SetVelocity(engine::vec3::zero);
  }
  State = HumanoidState::Idle;
}

void Humanoid::CreateHitParticle(const engine::Template* particlePrefab) {
  Humanoid* target = currentTarget.get();
  if (!target || target->bones.empty()) return;
  game::GameData* data = GameData.get();
  const engine::Vec3 p = target->RandomBonePosition();
  const engine::Vec3 m = (p + RootSkeletonPosition()) * 0.5f;
  const float modifier = data ? data->HitPosModifier : 0;
  // Normalizing a zero vector gives no valid numbers, so that case uses no offset.
  const engine::Vec3 o = glm::length(m) > 0 ? glm::normalize(m) * modifier : engine::vec3::zero;
  if (!target->IsAlive() || !particlePrefab) return;
  engine::GameObject* effect = scene().Instantiate(*particlePrefab, p - o);
  if (effect) effect->transform().LookAt(transform().position());
}

// Kills, counts and throws the body away from its opponent. SetDeadAndCount must come before the
// push, as it turns the ragdoll on.
void Humanoid::DieByOpponentHit() {
  if (IsInDeadList() || deathCounted_) return;
  SetDeadAndCount();
  Humanoid* target = currentTarget.get();
  engine::Rigidbody* own = mainRigidbody.get();
  // Without an opponent both bodies are the same, the difference is zero and the throw goes
  // straight up.
  engine::Rigidbody* theirs = target ? target->mainRigidbody.get() : own;
  engine::Vec3 n{0};
  if (own && theirs) {
    const engine::Vec3 d = own->position() - theirs->position();
    if (glm::length(d) > 0) n = glm::normalize(d);
  }
  // For a power of 100 and n = (1, 0, 0) a stickman gets (100, 50, 0), the boss a mere (0.01,
  // 0.007, 0).
  const engine::Vec3 velocity = isBoss ? engine::Vec3(n.x, 0.7f, n.z) * deathVelocityPower * 0.0001f
                                       : engine::Vec3(n.x, 0.5f, n.z) * deathVelocityPower;
  RagdollPush(velocity, false);
  // The opponent's target is now dead, so it must choose what to do next.
  if (target) target->ProcessAiBehavior();
}

// Turns a stickman into a body, once. It has its own flag apart from deathCounted_, because some
// callers use it without counting, and the count can still follow.
void Humanoid::SetDead() {
  if (IsInDeadList() || deathDone_) return;
  deathDone_ = true;
  HapticManager::HapticLight();
  StopAiRoutine();
  StopAllHumanoidRoutines(nullptr);
  // Drops calls left over from life. It has to precede DeathEffect, whose timers must survive.
  CancelInvoke();
  ReleaseReanimatable();
  State = HumanoidState::Dead;
  if (LevelData* level = Level()) RemoveStickman(*level, *this);
  SetAgentEnabled(false);
  SetMainColliderEnabled(false);
  GetUpAnim();
  // A running animator would overwrite the bone poses the ragdoll produces.
  SetAnimatorEnabled(false);
  currentHp = 0;
  isLocked = false;
  ActivateRagdoll(true);
  if (engine::Rigidbody* b = mainRigidbody.get()) {
    b->SetKinematic(false);
    b->SetUseGravity(true);
  }
  // StopHurricane restores the collider and Idle for the living, so State and currentHp must
  // already say dead here.
  StopHurricane();
  DeathEffect();
  CheckAddCoins();
}

// Death with its consequences for the level: the win, the Dead list and the tally of opponents.
void Humanoid::SetDeadAndCount() {
  if (IsInDeadList() || deathCounted_) return;
  deathCounted_ = true;
  SetMainColliderEnabled(false);
  SetDead();
  LevelData* level = Level();
  if (isBoss) {
    if (Food* food = AttachedFood.get(); food && level) HandBackFood(*food, *level);
    if (LevelFlow* flow = LevelFlow::Instance()) flow->LevelWin();
  }
  // Listed only after SetDead, which returns at once for a body already in the list.
  if (level && !IsInDeadList()) level->Dead.emplace_back(this);
  if (!isFriend) {
    if (game::GameData* data = GameData.get()) data->DeadOpponents += 1;
  }
}

void Humanoid::DelayedSetDeadAndCount() {
  currentHp = 0;
  Invoke("SetDeadAndCount", 0.2f, [this] { SetDeadAndCount(); });
}

// --- After death ---

void Humanoid::DeathEffect() {
  CancelInvoke();
  Invoke("DelayedTurnOffColliders", 5, [this] { DelayedTurnOffColliders(); });
  Invoke("DeathParticleColorChange", 0.6f, [this] { DeathParticleColorChange(); });
  Invoke("DelayedDeathCleaning", kCleanAfter, [this] { DelayedDeathCleaning(); });
}

void Humanoid::DeathParticleColorChange() {
  if (IsAlive()) return;
  // The burst reads the body's colour, so it must come before the change to the death colour.
  DeathParticle();
  if (const engine::Material* m = deathMaterial.get()) ChangeColorTo(m->color());
}

void Humanoid::DeathParticle() {
  game::GameData* data = GameData.get();
  if (!data || !data->DeathParticle) return;
  // Roots and attachment points are in the bone list but get no burst. Null entries do no harm, as
  // empty bones are skipped first.
  std::vector<const engine::GameObject*> excluded{&gameObject(),
                                                  placeForWeaponTransform.get(),
                                                  placeForBombTransform.get(),
                                                  placeForBowTransform.get(),
                                                  placeForFoodTransform.get(),
                                                  placeForHatTransform.get(),
                                                  skeletonRootTransform.get(),
                                                  meshRootTransform.get()};
  for (const auto& l : placeForLightning) excluded.push_back(l.get());
  // The burst takes the team's colour: the body's own before the fade.
  const engine::MeshRenderer* body = bodyRenderer.get();
  const engine::Vec4 team =
      body && body->material ? body->material->color() : engine::Vec4(1, 1, 1, 1);
  for (const auto& ref : bones) {
    engine::GameObject* bone = ref.get();
    if (!bone || std::find(excluded.begin(), excluded.end(), bone) != excluded.end()) continue;
    engine::GameObject* fx = scene().Instantiate(*data->DeathParticle, bone->transform().position(),
                                                 engine::IdentityQuat(), bone);
    if (auto* ps = fx ? fx->GetComponent<engine::ParticleSystem>() : nullptr) {
      ps->startColor = team;
      // Same colour with zero alpha, so particles fade out without changing hue.
      ps->endColor = engine::Vec4(team.r, team.g, team.b, 0);
    }
  }
}

// Judges by the hips, since the ragdoll's fall shows there: 16 m/s downwards counts, exactly 15
// does not.
bool Humanoid::IsFallingAway() const {
  const engine::GameObject* hips = rootSkeletonTransform.get();
  const engine::Rigidbody* b = hips ? hips->GetComponent<engine::Rigidbody>() : nullptr;
  return b && !b->isKinematic() && b->velocity().y < -kFallingAwaySpeed;
}

void Humanoid::DelayedTurnOffColliders() {
  // A body that fell off the arena is far out of sight by now: its tumble would cost a full
  // ragdoll solve every step until it is cleaned up.
  if (!IsAlive() && (IsOnPlatform() || IsFallingAway())) {
    TurnOffColliders();
    return;
  }
  // Still tumbling: look again in 3 s, so at 8 s, 11 s and so on after death. Cancelling first
  // keeps a single call pending.
  CancelInvoke("DelayedTurnOffColliders");
  Invoke("DelayedTurnOffColliders", 3, [this] { DelayedTurnOffColliders(); });
}

void Humanoid::TurnOffColliders() {
  CancelInvoke("DelayedTurnOffColliders");
  if (engine::Rigidbody* b = mainRigidbody.get()) {
    // Made kinematic before the colliders go, or the body would sink through the ground.
    b->SetKinematic(true);
    b->SetUseGravity(false);
  }
  SetMainColliderEnabled(false);
  SetAgentEnabled(false);
  if (ShootableObject* s = shootableComponent.get()) s->DisableCollidersAndRigidbodies();
  TweakParentPosition();
}

void Humanoid::DelayedDeathCleaning() {
  // A stickman revived, or being revived, in the meantime keeps its body.
  if (IsOnReanimation || IsAlive()) return;
  if (LevelData* level = Level()) {
    level->Dead.erase(std::remove(level->Dead.begin(), level->Dead.end(), this), level->Dead.end());
  }
  DeathCleaningStart(kShrinkTime);
}

// Takes the body without asking whether it is alive, and shrinks it in 0.1 s.
void Humanoid::BlackHoleDestroy() {
  if (LevelData* level = Level()) {
    level->Dead.erase(std::remove(level->Dead.begin(), level->Dead.end(), this), level->Dead.end());
  }
  DeathCleaningStart(0.1f);
}

void Humanoid::DeathCleaningStart(float timerToSet) {
  // Replaces a shrink already under way; the new one continues from the current scale.
  RestartRoutine(deathCleaningRoutine, DeathCleaning(timerToSet));
}

engine::Routine Humanoid::DeathCleaning(float timerToSet) {
  const engine::Vec3 s = transform().localScale();
  float t = 0;
  while (t < timerToSet) {
    t += time().deltaTime;
    // Heads for a hundredth of the starting size: halfway through, the scale is 0.505 of it.
    transform().SetLocalScale(engine::Lerp(s, s * 0.01f, t / timerToSet));
    co_await engine::NextFrame{};
  }
  scene().Destroy(&gameObject());
}

void Humanoid::CheckAddCoins() {
  if (isFriend || !canSpawnCoins) return;
  // Cleared before paying, so one enemy cannot pay twice on the same permission.
  canSpawnCoins = false;
  if (MoneyManager* money = MoneyManager::Instance())
    money->SpawnMoneyEnemyDead(RootSkeletonPosition());
}

}  // namespace game
