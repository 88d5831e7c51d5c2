/*
 * Turns an intact crate into loose pieces, once. SetUp shows the intact state and collects the
 * pieces; contacts pass through Touched to Crush, which a bomb calls directly. Crush swaps the
 * looks, pushes the pieces outwards and moves them out of the crate's object, so that they outlive
 * it. A blocked crate's object stays until RegrowColliders has finished.
 */
#include "game/props/box.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/level_data.h"
#include "game/feedback/audio_manager.h"
#include "game/presentation/animation_helper.h"
#include "game/props/prop_actor.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

void Box::Awake() {
  SetUp();
}

void Box::SetUp() {
  SetActive(boxCrushed, false);
  SetActive(boxNormal, true);
  SetActive(colliders, true);
  SetActive(navObstackle, true);
  ownBody_ = GetComponent<engine::Rigidbody>();
  childList.clear();
  childColliders.clear();
  colliderSizes.clear();
  engine::GameObject* pieces = boxCrushed.get();
  if (!pieces) return;
  for (auto* body : pieces->GetComponentsInChildren<engine::Rigidbody>(true))
    childList.emplace_back(body);
  if (!isBlocked) return;
  for (auto* c : pieces->GetComponentsInChildren<engine::BoxCollider>(true)) {
    childColliders.emplace_back(c);
    // The built size is saved before the collider is set to zero; RegrowColliders pairs the two
    // lists by index.
    colliderSizes.push_back(c->size);
    c->size = engine::Vec3(0);
  }
}

void Box::OnCollisionEnter(const engine::Collision& collision) {
  if (crushed_) return;
  PropActor* actor = collision.gameObject().GetComponentInParent<PropActor>();
  if (!actor) return;
  // The speed it came in with: after the step that touched, the body has already lost most
  // of it against the crate.
  Touched(*actor, glm::length(collision.relativeVelocity), collision.gameObject());
}

void Box::Touched(PropActor& actor, float speed, engine::GameObject& other) {
  if (crushed_) return;
  // A flying actor breaks the crate at any speed, a lying one only from needVelocityToCrush
  // upwards; the boss needs just a touch, unless the crate rules it out.
  const bool hard = actor.PropIsFlying() || (actor.PropIsLying() && speed >= needVelocityToCrush);
  const bool boss = actor.PropIsBoss() && canBeDestoryedByBoss;
  if (hard || boss) Crush(&other);
}

void Box::Crush(engine::GameObject* /*crashObject*/) {
  // A crate bursts once, however many blasts or bodies reach it in the same step.
  if (crushed_) return;
  crushed_ = true;
  if (AudioManager* audio = AudioManager::Instance()) audio->BoxCrushed();
  SetActive(boxNormal, false);
  SetActive(colliders, false);
  SetActive(navObstackle, false);
  SetActive(boxCrushed, true);
  // Only the body component goes here; the object is still needed for the steps below and for the
  // regrowth.
  if (engine::Rigidbody* own = ownBody_.get()) scene().Destroy(own);
  const LevelData* level = gameObject().GetComponentInParent<LevelData>(true);
  engine::GameObject* levelRoot = level ? &level->gameObject() : nullptr;
  const engine::Vec3 centre = transform().position();
  for (const auto& ref : childList) {
    engine::Rigidbody* piece = ref.get();
    if (!piece) continue;
    const engine::Vec3 d = piece->transform().position() - centre;
    const float distance = glm::length(d);
    // Drops any speed the piece already has, so that the impulse below alone sets it moving.
    if (isBlocked) piece->SetVelocity(engine::Vec3(0));
    // A piece exactly at the centre has no direction to fly in; it gets no push, and the division
    // by zero is avoided.
    if (distance > 0) {
      // Fades linearly: with the defaults, a piece 1 m out gets 5 * (1 - 0.2) = 4 N·s.
      const float power = engine::Lerp(crushPower, 0, distance / crushRadius);
      piece->AddForce(d / distance * power, engine::ForceMode::Impulse);
    }
    // Must come before the crate is destroyed, or the pieces would go with it. Without a LevelData
    // above the crate they get no parent.
    piece->gameObject().SetParent(levelRoot, true);
    if (auto* anim = piece->GetComponent<AnimationHelper>()) anim->ShrinkAnim();
  }
  if (isBlocked) {
    // The routine runs on this component, so it destroys the crate itself once it is done.
    RestartRoutine(regrowth_, RegrowColliders());
  } else {
    scene().Destroy(&gameObject());
  }
}

engine::Routine Box::RegrowColliders() {
  co_await engine::WaitForSeconds{collidersActivationDelay};
  float t = 0;
  for (;;) {
    co_await engine::NextFixedStep{};
    // Tested after the wait, so the final collider size holds for one physics step before the
    // crate's object goes.
    if (t >= collidersLerpTimer) break;
    t += time().deltaTime;
    // Ends at collidersSizeMult, not at full size: with the defaults, 1 s in gives 0.5 * 0.5 =
    // 0.25 of the built size and 2 s gives 0.5.
    const float f = std::min(1.0f, t / collidersLerpTimer) * collidersSizeMult;
    for (std::size_t i = 0; i < childColliders.size() && i < colliderSizes.size(); ++i) {
      if (engine::BoxCollider* c = childColliders[i].get())
        c->size = engine::Lerp(engine::Vec3(0), colliderSizes[i], f);
    }
  }
  scene().Destroy(&gameObject());
}

}  // namespace game
