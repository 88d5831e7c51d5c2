/*
 * Brings a whole wall down by kicking its bricks loose, shrinking them away and destroying the
 * emptied wall object. The bricks are listed in Awake, since a kicked brick is no longer a child
 * of the wall.
 */
#include "game/props/brick_wall.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/presentation/animation_helper.h"
#include "game/props/brick.h"
#include "game/props/prop_actor.h"

namespace game {

void BrickWall::Awake() {
  bricks.clear();
  for (Brick* b : gameObject().GetComponentsInChildren<Brick>(true)) bricks.emplace_back(b);
}

void BrickWall::RuinWall(engine::GameObject* touchedObj) {
  for (const auto& ref : bricks) {
    if (Brick* b = ref.get()) b->KickBrickFrom(touchedObj);
  }
  // A repeated call kicks the bricks again but must not restart their shrinking.
  if (!isShrinkingCalled) {
    isShrinkingCalled = true;
    for (const auto& ref : bricks) {
      Brick* b = ref.get();
      if (!b) continue;
      if (auto* anim = b->GetComponent<AnimationHelper>()) anim->ShrinkAnim();
    }
  }
  // The bricks have changed parent by now and stay behind.
  scene().Destroy(&gameObject());
}

void BrickWall::OnCollisionEnter(const engine::Collision& collision) {
  PropActor* actor = collision.gameObject().GetComponentInParent<PropActor>();
  if (actor && actor->PropIsBoss()) RuinWall(&collision.gameObject());
}

}  // namespace game
