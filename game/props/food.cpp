/*
 * Takes an item through its loose, carried and delivered states by switching layer, mass, drag,
 * constraints and parent together. AttachToPoint starts two routines, one holding the item up and
 * one drawing it to its holding point, and both leave once UnattachFood has cleared IsAttached.
 * FinalUnattach runs UnattachFood first and then replaces the loose values with the heavy ones, so
 * that order matters. The speed cap runs beside all this from Awake on.
 */
#include "game/props/food.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_data.h"
#include "game/core/layers.h"
#include "game/core/level_data.h"
#include "game/props/food_carrier.h"

namespace game {

namespace {

constexpr float kCarriedMinHeight = 2;     // [Units: m] a carried item never sinks below this
constexpr float kSettleTime = 1;           // [Units: s] correction reaches full strength
constexpr float kLayerSwitchTime = 0.75f;  // [Units: s] from settling to carried collisions
constexpr float kSettleStartDelay = 0.4f;  // [Units: s]
constexpr float kPositionPull = 0.35f;     // share of the remaining offset per frame, at full
constexpr float kRotationPull = 0.05f;
constexpr float kPushPower = 100;
constexpr float kPushStopDistance = 2;   // [Units: m]
constexpr float kKilledLifetime = 3;     // [Units: s]
constexpr float kPlateRecheckDelay = 2;  // [Units: s]

const engine::RigidbodyConstraints kFrozenXZ =
    engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ;

// Normalised linear blend, taking the short way round.
engine::Quat Nlerp(engine::Quat a, const engine::Quat& b, float t) {
  t = engine::Clamp01(t);
  // A quaternion and its negative are the same rotation. Without the flip, a negative dot product
  // would blend the long way round, and two nearly opposite values could cancel to almost zero
  // before the normalising.
  if (glm::dot(a, b) < 0) a = -a;
  engine::Quat q = a * (1 - t) + b * t;
  return glm::normalize(q);
}

}  // namespace

engine::Rigidbody* Food::body() const {
  return rigidbody_.get();
}

engine::GameObject* Food::LevelRoot() const {
  auto* data = GameData.get();
  LevelData* level = data ? data->LevelData() : nullptr;
  return level ? &level->gameObject() : nullptr;
}

bool Food::IsBossLevel() const {
  auto* data = GameData.get();
  LevelData* level = data ? data->LevelData() : nullptr;
  return level && level->IsBossLevel;
}

void Food::Awake() {
  GameData = game::GameData::Instance();
  if (const auto* data = GameData.get(); data && data->CheatSpawnObjectsScaleEnable) {
    const float k = data->SpawnObjectsScale;
    // A size of nothing (or no number) would leave an item nobody can see or pick up.
    if (std::isfinite(k) && k > 0) transform().SetLocalScale(transform().localScale() * k);
  }
  // Read after the cheat scale, so growing in and delivery both end at the scaled size.
  startScale = transform().localScale();
  rigidbody_ = GetComponent<engine::Rigidbody>();
  StartRoutine(LimitVelocity());
  if (IsBossLevel()) {
    if (auto* o = obstacle.get()) scene().Destroy(o);
    obstacle.reset();
    return;
  }
  if (engine::GameObject* root = LevelRoot()) gameObject().SetParent(root);
  const float a = random().Range(0.0f, 360.0f);
  // One random angle sets both turns: 200 gives 20 degrees about x and 200 about y.
  transform().SetEulerAngles({0.1f * a, a, 0});
}

void Food::Start() {
  StartScaleAnim();
}

void Food::StartScaleAnim() {
  RestartRoutine(scaleHandle_, ScaleRoutine());
  isScaling = true;
}

engine::Routine Food::ScaleRoutine() {
  float t = 0;
  while (true) {
    // With scaleTimer 0.6, t = 0.3 gives f = 0.5, half of the full size.
    t += time().deltaTime;
    // A shape of exactly zero size is degenerate for the physics; start from a speck.
    const float f = std::max(1e-3f, scaleTimer > 0 ? t / scaleTimer : 1.0f);
    transform().SetLocalScale(engine::Lerp(engine::vec3::zero, startScale, f));
    // The wait comes before the exit test, so the routine cannot finish and clear isScaling before
    // StartScaleAnim has set it.
    co_await engine::NextFrame{};
    if (t >= scaleTimer) break;
  }
  transform().SetLocalScale(startScale);
  isScaling = false;
}

engine::Routine Food::LimitVelocity() {
  while (true) {
    if (auto* rb = rigidbody_.get()) {
      const engine::Vec3 v = rb->velocity();
      const float speed = glm::length(v);
      // The whole vector is scaled, which keeps the direction and limits falling as well: at a cap
      // of 2, a speed of 5 is multiplied by 0.4.
      if (speed > maxVelocity) rb->SetVelocity(speed > 0 ? v * (maxVelocity / speed) : v);
    }
    co_await engine::NextFrame{};
  }
}

void Food::AttachToPoint(engine::GameObject* carrier, engine::GameObject* foodPlace) {
  if (auto* o = obstacle.get()) o->SetEnabled(false);
  engine::Rigidbody* rb = rigidbody_.get();
  if (rb) rb->SetMass(10);
  if (foodPlace) gameObject().SetParent(foodPlace);
  if (rb) {
    rb->SetVelocity(engine::vec3::zero);
    rb->SetAngularDrag(15);
  }
  SetCollisionLayerTo(Layers::FoodSettling);
  if (rb) rb->SetConstraints(kFrozenXZ);
  // Set before the routines start, since both leave when they find it false after a wait, and
  // before the carrier is told, so that it sees an attached item.
  IsAttached = true;
  AttachedToHumanoid = carrier;
  if (FoodCarrier* c = carrier ? carrier->GetComponent<FoodCarrier>() : nullptr)
    c->FoodAttached(*this);
  // Earlier settling routines, if any, are left running on purpose.
  yPosHandle_ = StartRoutine(CheckYPos());
  localPosHandle_ = StartRoutine(LocalPositionRoutine());
}

// The frozen axes leave y free, so a carried item can still sink. Each physics step lifts it back
// to the minimum world height, even when its holding point is lower.
engine::Routine Food::CheckYPos() {
  while (true) {
    engine::Vec3 p = transform().position();
    if (p.y <= kCarriedMinHeight) {
      p.y = kCarriedMinHeight;
      transform().SetPosition(p);
    }
    co_await engine::NextFixedStep{};
    if (!IsAttached) co_return;
  }
}

engine::Routine Food::LocalPositionRoutine() {
  // This clock starts after the 0.4 s delay, so the carried layer comes about 1.15 s after pickup.
  float t = 0;
  co_await engine::WaitForSeconds{kSettleStartDelay};
  while (true) {
    if (t < kSettleTime) t += time().deltaTime;
    // The layer test spares walking the item's whole tree again on every later frame.
    if (t >= kLayerSwitchTime && gameObject().layer() != Layers::FoodCarried) {
      SetCollisionLayerTo(Layers::FoodCarried);
    }
    const float f = t / kSettleTime;
    engine::Transform& tr = transform();
    // The pull grows with t: at 0.5 s the share is 0.5 * 0.35 = 0.175, so an offset of 1 m shrinks
    // to 0.825 m in that frame. From 1 s on the share stays at about 0.35.
    tr.SetLocalPosition(engine::Lerp(tr.localPosition(), engine::vec3::zero, f * kPositionPull));
    tr.SetLocalRotation(Nlerp(tr.localRotation(), engine::IdentityQuat(), f * kRotationPull));
    co_await engine::NextFrame{};
    if (!IsAttached) co_return;
  }
}

void Food::UnattachFood() {
  if (auto* o = obstacle.get()) o->SetEnabled(true);
  engine::Rigidbody* rb = rigidbody_.get();
  if (rb) {
    rb->SetKinematic(false);
    rb->SetCollisionDetection(engine::CollisionDetection::Continuous);
  }
  gameObject().SetParent(LevelRoot());
  SetCollisionLayerTo(Layers::FoodLoose);
  if (rb) {
    rb->SetMass(1);
    rb->SetAngularDrag(0);
    rb->SetConstraints(engine::RigidbodyConstraints::None);
    rb->SetVelocity(engine::vec3::zero);
  }
  yPosHandle_.Stop();
  localPosHandle_.Stop();
  // The handles reach just the latest pair of routines. Older ones, left by a pickup straight from
  // another carrier, end through this flag.
  IsAttached = false;
  // The carrier is told while AttachedToHumanoid still names it but IsAttached is already false. A
  // loose item has no carrier, so it passes through here unharmed.
  if (engine::GameObject* carrier = AttachedToHumanoid.get()) {
    if (FoodCarrier* c = carrier->GetComponent<FoodCarrier>()) c->FoodReleased(*this);
  }
  AttachedToHumanoid.reset();
}

void Food::FinalUnattach() {
  UnattachFood();
  // This also ends the speed cap and any growing in or push. The cap is started again, and the
  // full size is set by hand because ScaleRoutine can no longer reach it.
  StopAllRoutines();
  StartRoutine(LimitVelocity());
  isScaling = false;  // a delivered item is at its full size for good
  transform().SetLocalScale(startScale);
  engine::Rigidbody* rb = rigidbody_.get();
  if (rb) rb->SetKinematic(false);
  if (auto* o = obstacle.get()) scene().Destroy(o);
  obstacle.reset();
  if (rb) {
    rb->SetMass(10);
    rb->SetAngularDrag(100);
    rb->SetMass(1000);
    rb->SetConstraints(kFrozenXZ);
  }
  SetCollisionOnPlate();
  Invoke("SetCollisionOnPlate", kPlateRecheckDelay, [this] { SetCollisionOnPlate(); });
}

void Food::SetCollisionOnPlate() {
  engine::GameObject* colliders = colliderObject.get();
  // Switching off the item's own object would take the whole item with it, so that case is left
  // out. Colliders that were already off stay off.
  const bool toggle = colliders && colliders != &gameObject() && colliders->activeSelf();
  if (toggle) colliders->SetActive(false);
  SetCollisionLayerTo(Layers::FoodOnPlate);
  if (toggle) colliders->SetActive(true);
}

void Food::SetCollisionLayerTo(int layer) {
  gameObject().SetLayerRecursively(layer);
  if (engine::GameObject* colliders = colliderObject.get()) colliders->SetLayerRecursively(layer);
}

void Food::PushToPoint(engine::GameObject* point) {
  if (!point) return;
  RestartRoutine(pushHandle_, PushRoutine(point));
}

engine::Routine Food::PushRoutine(engine::Ref<engine::GameObject> point) {
  // The target is looked up anew each step, so the push ends if the point is destroyed.
  while (engine::GameObject* target = point.get()) {
    const engine::Vec3 offset = target->transform().position() - transform().position();
    const float distance = glm::length(offset);
    if (distance <= kPushStopDistance) co_return;
    if (auto* rb = rigidbody_.get()) {
      // The early return keeps `distance` above 2, so the division is never by zero. The force has
      // the same size at any distance: with a 0.02 s step it is 100 * 0.02 = 2.
      rb->AddForce(offset / distance * kPushPower * time().fixedDeltaTime,
                   engine::ForceMode::Force);
    }
    co_await engine::NextFixedStep{};
  }
}

void Food::OnTriggerEnter(engine::Collider& other) {
  // `killed_` stops a second touch of a death trigger from spawning another item or asking for
  // destruction again.
  if (killed_ || !other.gameObject().CompareTag(GameData::DeathTriggerTag)) return;
  auto* data = GameData.get();
  LevelData* level = data ? data->LevelData() : nullptr;
  if (level && level->CurrentFood() == this) {
    // The item leaves its carrier before the next one is spawned.
    UnattachFood();
    level->SpawnNextFood();
  }
  // On boss levels the item is not destroyed and `killed_` stays false, so a later touch is
  // handled afresh.
  if (IsBossLevel()) return;
  killed_ = true;
  scene().Destroy(&gameObject(), kKilledLifetime);
}

void AllFoodPhysicsFix(LevelData& level) {
  for (const engine::Ref<Food>& food : level.AllFood) {
    if (Food* f = food.get()) f->SetCollisionOnPlate();
  }
}

}  // namespace game
