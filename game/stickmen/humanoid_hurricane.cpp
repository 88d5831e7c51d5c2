// The hurricane: a spinning stickman that runs through the other team, hurts whoever it touches
// and lifts them in a rising spiral; and the shock wave that knocks the other team over.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/core/level_data.h"
#include "game/slingshot/shootable_object.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/hurricane_wander_points.h"

namespace game {

namespace {
constexpr float kSpeedFactor = 2;
constexpr float kAccelerationFactor = 3;
constexpr float kCatchPush = 10;            // [Units: m/s] the knock of the first touch
constexpr float kLockedPushFactor = 1.25f;  // a stickman held by the slow motion flies farther
constexpr float kBossDamageFactor = 0.01f;  // the boss only feels it
constexpr float kLiftPointShare = 0.1f;     // a lift point starts this far towards its stickman
constexpr float kLiftPointLinger = 0.1f;    // [Units: s] lift points outlive the hurricane
constexpr float kShockWaveLift = 0.5f;      // [Units: m] the wave's centre above the feet

engine::Vec3 UnitOrZero(const engine::Vec3& v) {
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : engine::vec3::zero;
}

Humanoid* StickmanOn(engine::GameObject& o) {
  if (auto* h = o.GetComponent<Humanoid>()) return h;
  if (auto* part = o.GetComponent<StickmanBodyPart>()) return part->humaniodComponent.get();
  return nullptr;
}

// Every effect object tagged `tag` under `root`, itself excluded.
void CollectTagged(engine::GameObject& root, const char* tag,
                   std::vector<engine::GameObject*>& out) {
  for (engine::GameObject* child : root.children()) {
    if (!child) continue;
    if (child->CompareTag(tag) && child->GetComponent<engine::ParticleSystem>()) {
      out.push_back(child);
    }
    CollectTagged(*child, tag, out);
  }
}
}  // namespace

void Humanoid::HurricanePU() {
  // A body does not spin: only the living turn into a hurricane.
  if (!IsAlive()) return;
  if (!IsHurricane) SetAsHurricane();
  hurricaneRoutine.Stop();
  hurricaneRoutine = StartRoutine(HurricaneRoutine());
}

void Humanoid::SetAsHurricane() {
  StopAction();
  if (hasFood) UnattachFood();
  State = HumanoidState::isHurricane;
  SetAiActive();
  SetAnimatorEnabled(true);
  SetRootMotion(true);
  SetMainKinematic(false);
  SetMainColliderEnabled(true);
  if (engine::NavMeshAgent* a = ai.get()) {
    // Put back into the hurricane after a reaction, it keeps the base it started from:
    // doubling the doubled speed again would send a super-speed giant off ever faster.
    if (!IsHurricane) {
      if (!(IsSuperSpeed && IsBigSize)) {
        a->acceleration = regularAcceleration;
        a->speed = regularSpeed;
      }
      accelerationBeforeHurricane = a->acceleration;
      speedBeforeHurricane = a->speed;
    }
    a->acceleration = accelerationBeforeHurricane * kAccelerationFactor;
    a->speed = speedBeforeHurricane * kSpeedFactor;
    a->stoppingDistance = 0;
    a->updateRotation = false;
  }
  if (ShootableObject* s = shootableComponent.get()) s->DeactivateRagdoll();
  TweakParentPosition();
  SetTrigger(hurricaneKickKey);
  ShowHurricaneVisuals();
  IsHurricane = true;
  CheckAIState();
}

void Humanoid::ShowHurricaneVisuals() {
  std::vector<engine::GameObject*> shown;
  CollectTagged(gameObject(), HurricaneTag, shown);
  if (!shown.empty()) return;
  const engine::Template* swirl = scene().templates().Find(HurricaneVisualsTemplateName);
  if (!swirl) return;
  scene().Instantiate(*swirl, transform().position(), transform().rotation(), &gameObject());
}

engine::Routine Humanoid::HurricaneRoutine() {
  float t = 0;
  for (bool first = true;; first = false) {
    if (!first && t >= HurricaneDuration) {
      StopHurricane();
      co_return;
    }
    SetAiActive();
    if (engine::NavMeshAgent* a = ai.get()) a->updateRotation = false;
    SetRootMotion(true);
    const float dt = time().deltaTime;
    HurricaneSpin(dt);
    t += dt;
    HurricaneCatch();
    HurricaneLift(dt);
    co_await engine::NextFrame{};
  }
}

void Humanoid::HurricaneSpin(float dt) {
  const engine::Vec3 f = transform().forward();
  const float heading = std::atan2(f.x, f.z) * 180.0f / glm::pi<float>();
  transform().SetRotation(engine::QuatFromEuler({0, heading + hurricaneRotateSpeed * dt, 0}));
}

bool Humanoid::IsCaughtByThis(const Humanoid* h) const {
  return std::any_of(hurricaneConnectedHumanoids.begin(), hurricaneConnectedHumanoids.end(),
                     [h](const auto& r) { return r.get() == h; });
}

void Humanoid::HurricaneCatch() {
  if (isFreezed) return;
  const engine::Vec3 centre = RootSkeletonPosition();
  // The touch can kill or blow up whoever it finds, so the stickmen are taken first, one entry
  // per collider found: the boss feels each of its bones.
  std::vector<engine::Ref<Humanoid>> found;
  for (engine::Collider* c :
       engine::PhysicsWorld::Get(scene()).OverlapSphere(centre, HurricaneCatchRadius)) {
    if (Humanoid* h = c ? StickmanOn(c->gameObject()) : nullptr) found.emplace_back(h);
  }
  for (const auto& ref : found) {
    Humanoid* h = ref.get();
    if (!h || h == this || h->isFreezed || !h->IsAlive() || IsCaughtByThis(h) || h->IsHurricane ||
        h->isFriend == isFriend || !h->CanBeExchanged()) {
      continue;
    }
    const engine::Vec3 theirs = h->RootSkeletonPosition();
    const bool boss = h->isBoss;
    h->HitByHurricane(flyHitPower * (boss ? kBossDamageFactor : 1.0f), this,
                      UnitOrZero(theirs - centre) * kCatchPush);
    if (boss) continue;
    hurricaneConnectedHumanoids.emplace_back(h);
    engine::GameObject* point =
        scene().CreateObject(std::to_string(hurricaneConnectedHumanoids.size() - 1), &gameObject());
    point->transform().SetPosition(centre + (theirs - centre) * kLiftPointShare);
    hurricaneConnectedHumanoidsPushToPoints.emplace_back(point);
  }
}

void Humanoid::ReleaseCaught(std::size_t i) {
  if (engine::GameObject* point = hurricaneConnectedHumanoidsPushToPoints[i].get()) {
    scene().Destroy(point);
  }
  hurricaneConnectedHumanoids.erase(hurricaneConnectedHumanoids.begin() +
                                    static_cast<std::ptrdiff_t>(i));
  hurricaneConnectedHumanoidsPushToPoints.erase(hurricaneConnectedHumanoidsPushToPoints.begin() +
                                                static_cast<std::ptrdiff_t>(i));
}

void Humanoid::HurricaneLift(float dt) {
  const float ownHeight = RootSkeletonPosition().y;
  for (std::size_t i = 0; i < hurricaneConnectedHumanoids.size();) {
    Humanoid* h = hurricaneConnectedHumanoids[i].get();
    engine::GameObject* point = i < hurricaneConnectedHumanoidsPushToPoints.size()
                                    ? hurricaneConnectedHumanoidsPushToPoints[i].get()
                                    : nullptr;
    // A stickman that dies up there drops at once: a pull would knock its body back into Fall.
    if (!h || !point || !h->IsAlive()) {
      ReleaseCaught(i);
      continue;
    }
    engine::Transform& p = point->transform();
    p.SetPosition(p.position() + engine::vec3::up * hurricanePushPointMoveUpSpeed * dt);
    h->RagdollMoveInDirection(UnitOrZero(p.position() - h->RootSkeletonPosition()) *
                              hurricanePushPower);
    if (ownHeight < h->RootSkeletonPosition().y - hurricaneReleaseHeight || !h->IsAlive()) {
      ReleaseCaught(i);
      continue;
    }
    ++i;
  }
}

void Humanoid::HitByHurricane(float _hitPower, Humanoid* who, const engine::Vec3& pushVelocity) {
  if (isLocked && !(who && who->isSlowmoBoy)) return;
  HitWith(_hitPower);
  if (IsHurricane) return;
  SetMainKinematic(false);
  if (!isBoss) PushWithRagdoll(pushVelocity * (isLocked ? kLockedPushFactor : 1.0f), false, true);
}

void Humanoid::StopHurricane() {
  hurricaneRoutine.Stop();
  // Death calls this for every stickman: only a hurricane has speeds of its own to hand back,
  // and zero speeds would leave a revived stickman standing.
  if (IsHurricane) {
    if (engine::NavMeshAgent* a = ai.get()) {
      a->acceleration = accelerationBeforeHurricane;
      a->speed = speedBeforeHurricane;
      a->stoppingDistance = regularStoppingDistance;
      a->updateRotation = true;
      a->SetVelocity(UnitOrZero(a->velocity()));
    }
  }
  IsHurricane = false;
  if (IsAlive()) SetMainColliderEnabled(true);
  SetRootMotion(false);
  if (IsAlive()) State = HumanoidState::Idle;
  std::vector<engine::GameObject*> visuals;
  CollectTagged(gameObject(), HurricaneTag, visuals);
  for (engine::GameObject* v : visuals) scene().Destroy(v);
  LevelData* level = Level();
  for (const auto& ref : hurricaneConnectedHumanoids) {
    Humanoid* h = ref.get();
    if (!h || !level) continue;
    engine::GameObject* parent =
        h->isFriend ? level->PlayersParent.get() : level->OpponentsParent.get();
    if (parent) h->gameObject().SetParent(parent, true);
  }
  hurricaneConnectedHumanoids.clear();
  for (const auto& ref : hurricaneConnectedHumanoidsPushToPoints) {
    if (engine::GameObject* point = ref.get()) scene().Destroy(point, kLiftPointLinger);
  }
  hurricaneConnectedHumanoidsPushToPoints.clear();
}

void Humanoid::CheckStopHurricane() {
  if (IsHurricane) {
    if (engine::NavMeshAgent* a = ai.get()) a->updateRotation = false;
  } else {
    SetTrigger(idleKey);
  }
}

void Humanoid::HurricaneWander() {
  auto* points = scene().Single<HurricaneWanderPoints>();
  const int n = points ? points->FreeSpawnPointCount() : 0;
  if (n <= 0) return;
  engine::GameObject* to = points->SpawnPointAt(random().RangeInclusive(0, n - 1));
  if (to) RunToPosition(to, engine::vec3::zero, HumanoidState::isHurricane);
}

void Humanoid::ShockWave() {
  const engine::Vec3 own = transform().position();
  std::vector<engine::Ref<Humanoid>> found;
  for (engine::Collider* c : engine::PhysicsWorld::Get(scene()).OverlapSphere(
           own + engine::vec3::up * kShockWaveLift, shockWaveRadius)) {
    if (!c) continue;
    engine::GameObject& o = c->gameObject();
    Humanoid* h = o.GetComponent<Humanoid>();
    if (h && h != this && o.CompareTag(EnemyTag())) found.emplace_back(h);
  }
  for (const auto& ref : found) {
    Humanoid* h = ref.get();
    if (!h) continue;
    const engine::Vec3 dir = UnitOrZero(h->transform().position() - own);
    h->PushWithRagdoll(dir * shockWavePower * (shockWaveRadius - DistanceTo(*h) / shockWaveRadius),
                       false, true);
  }
  canHitOnFly = false;
}

}  // namespace game
