/*
 * Turns a brick of a standing wall into a loose body. Contact with a boss kicks this brick
 * directly, while a flying actor is handed to BrickWall::RuinWall, which calls KickBrickFrom on
 * the wall's bricks in turn.
 */
#include "game/props/brick.h"

#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/level_data.h"
#include "game/props/brick_wall.h"
#include "game/props/prop_actor.h"

namespace game {

void Brick::KickBrickFrom(engine::GameObject* obj) {
  isKicked = true;
  const LevelData* level = gameObject().GetComponentInParent<LevelData>(true);
  // Taken out of the wall's object, so that the brick survives the wall's destruction.
  gameObject().SetParent(level ? &level->gameObject() : nullptr, true);
  engine::Rigidbody* body = rigidbody.get();
  if (!body) return;
  body->SetKinematic(false);
  body->SetUseGravity(true);
  if (!obj) return;
  const engine::Vec3 d = transform().position() - obj->transform().position();
  const float distance = glm::length(d);
  // At zero distance only the small forward share below is left: 0.2 * 5 = 1 N·s with the default
  // power.
  const engine::Vec3 away = distance > 0 ? d / distance : engine::Vec3(0);
  // Fades linearly: with the defaults, 0.5 m away gives 5 * (1 - 0.25) = 3.75.
  const float power = engine::Lerp(pushFromObjectPower, 0, distance / fadeDistance);
  body->AddForce((away + transform().forward() * 0.2f) * power, engine::ForceMode::Impulse);
}

void Brick::OnCollisionEnter(const engine::Collision& collision) {
  if (isKicked) return;
  engine::GameObject& other = collision.gameObject();
  PropActor* actor = other.GetComponentInParent<PropActor>();
  if (!actor) return;
  if (actor->PropIsBoss()) {
    KickBrickFrom(&other);
  } else if (actor->PropIsFlying()) {
    if (BrickWall* wall = gameObject().GetComponentInParent<BrickWall>(true)) {
      // The stickman's own object: the bricks fly away from its body, not from a limb.
      auto* component = dynamic_cast<engine::Component*>(actor);
      wall->RuinWall(component ? &component->gameObject() : &other);
    }
  }
}

}  // namespace game
