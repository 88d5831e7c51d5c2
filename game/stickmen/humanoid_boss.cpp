// The boss's own blows, called by the timed events of its clips: the re-targeting check, the
// swing that throws one stickman aside, and the stomp that knocks down everyone near it.
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/props/food.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/humanoid_food.h"

namespace game {

namespace {
constexpr float kBlowSpeed = 20;          // [Units: m/s] what a swing or a stomp throws a body at
constexpr float kStompRadius = 6;         // [Units: m]
constexpr float kStompCentreRise = 0.5f;  // [Units: m] the stomp's sphere sits above the feet
constexpr float kTrailRise = 0.2f;        // [Units: m] the swing's trail floats over the ground
constexpr float kEffectLifetime = 3;      // [Units: s] an effect is cleared away after this

engine::Vec3 UnitFromTo(const engine::Vec3& from, const engine::Vec3& to) {
  const engine::Vec3 d = to - from;
  const float len = glm::length(d);
  return len > 1e-5f ? d / len : engine::Vec3(0, 0, 1);
}
}  // namespace

float Humanoid::BossGroundHeight() const {
  const LevelData* level = Level();
  const engine::GameObject* floor = level ? level->Floor.get() : nullptr;
  if (!floor) return transform().position().y;
  const engine::Transform& t = floor->transform();
  if (const auto* box = floor->GetComponent<engine::BoxCollider>())
    return t.TransformPoint(box->center).y + box->size.y * t.lossyScale().y / 2;
  return t.position().y + t.lossyScale().y / 2;
}

void Humanoid::SpawnBossEffect(const engine::Template* effect, const engine::Vec3& at,
                               const engine::Quat& rotation) {
  if (!effect) return;
  LevelData* level = Level();
  engine::GameObject* parent = level ? &level->gameObject() : nullptr;
  if (engine::GameObject* fx = scene().Instantiate(*effect, at, rotation, parent))
    scene().Destroy(fx, kEffectLifetime);
}

void Humanoid::HandBackFood(Food& food, LevelData& level) {
  if (engine::GameObject* item = FoodObject(food)) {
    item->SetParent(&level.gameObject(), true);
    // Held still and untouchable as a trophy; it drops where the boss fell, to rest there.
    if (engine::GameObject* colliders = food.colliderObject.get()) colliders->SetActive(true);
  }
  FoodUnattach(food);
  level.AllFood.emplace_back(&food);
}

void Humanoid::BossFightChecking() {
  if (!currentTarget) currentTarget = FindNearestNotFriendlyHumanoid(true);
  Humanoid* target = currentTarget.get();
  if (target && target->IsAlive()) RunForFight(target);
}

void Humanoid::BossSwingParticle() {
  Humanoid* target = currentTarget.get();
  if (!isBoss || !target) return;
  if (target->CanNotBeHitted()) return;
  // Grown twice, a stickman stands its ground; the swing's damage comes from HitTarget.
  if (target->IsAlive() && target->SizeMultCount <= 1 && !target->IsHurricane) {
    const engine::Vec3 dir = UnitFromTo(transform().position(), target->transform().position());
    target->PushWithRagdoll(dir * kBlowSpeed, false, true);
  }
  const engine::Vec3 p = transform().position();
  const game::GameData* data = GameData.get();
  SpawnBossEffect(data ? data->BossSwingParticle : nullptr,
                  {p.x, BossGroundHeight() + kTrailRise, p.z}, transform().rotation());
}

void Humanoid::PushAttack() {
  const engine::Vec3 p = transform().position();
  const game::GameData* data = GameData.get();
  SpawnBossEffect(data ? data->BossJumpParticle : nullptr, {p.x, BossGroundHeight(), p.z},
                  engine::QuatFromEuler({-90, 0, 0}));
  auto& world = engine::PhysicsWorld::Get(scene());
  // Every collider counts: a body already lying is found once per bone and hit as often.
  for (engine::Collider* c :
       world.OverlapSphere(p + engine::Vec3(0, kStompCentreRise, 0), kStompRadius)) {
    Humanoid* h = c->gameObject().GetComponentInParent<Humanoid>();
    if (!h || !h->IsAlive() || h->isBoss || h->isFriend == isFriend) continue;
    h->PushWithRagdoll(UnitFromTo(p, h->transform().position()) * kBlowSpeed, false, true);
    h->HitWith(HitPower());
  }
}

}  // namespace game
