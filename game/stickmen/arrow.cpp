/*
 * Moves an arrow along a direction fixed at launch and lets it deal its damage at most once.
 * Launch must come first, as it sets the team, the damage and the direction. Update then ages the
 * arrow, advances it in short steps and asks Touched after each one; a hit or the end of the
 * lifetime destroys the object.
 */
#include "game/stickmen/arrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/stickmen/humanoid.h"

namespace game {

void Arrow::Launch(const engine::Vec3& at, bool isFriend, float power) {
  shooterIsFriend = isFriend;
  damage = power;
  const engine::Vec3 d = at - transform().position();
  if (glm::length(d) > 1e-4f) direction_ = glm::normalize(d);
  transform().SetRotation(engine::LookRotation(direction_));
}

void Arrow::Update() {
  if (hit_) return;
  age_ += time().deltaTime;
  if (age_ >= lifetime) {
    scene().Destroy(&gameObject());
    return;
  }
  // Short steps, so that a fast arrow does not pass through a thin limb between two frames.
  const float step = speed * time().deltaTime;
  // At 22 m/s and a 0.05 s frame the step is 1.1 m, which a radius of 0.35 splits into 4 parts of
  // 0.275 m.
  const int parts = std::max(1, static_cast<int>(std::ceil(step / hitRadius)));
  for (int i = 0; i < parts; ++i) {
    transform().SetPosition(transform().position() + direction_ * (step / parts));
    if (Humanoid* h = Touched()) {
      hit_ = true;
      h->HitWith(damage);
      scene().Destroy(&gameObject());
      return;
    }
  }
}

Humanoid* Arrow::Touched() const {
  for (engine::Collider* c :
       engine::PhysicsWorld::Get(scene()).OverlapSphere(transform().position(), hitRadius)) {
    Humanoid* h = c ? c->gameObject().GetComponentInParent<Humanoid>() : nullptr;
    if (h && h->IsFriend() != shooterIsFriend && h->IsAlive() && !h->CanNotBeHitted()) return h;
  }
  return nullptr;
}

}  // namespace game
