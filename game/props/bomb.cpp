/*
 * Sets off a bomb and sorts the colliders around it into actors, crates and walls, each with its
 * own reaction. Detonate throws actors through ExploadThis, which detonates the bomb a thrown
 * actor carries, so blasts can chain within a single call.
 */
#include "game/props/bomb.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "game/props/box.h"
#include "game/props/brick_wall.h"
#include "game/props/prop_actor.h"

namespace game {

void Bomb::Detonate() {
  if (isDetonated) return;
  // Set before any throwing, because a chain can lead back to this bomb; the check above then ends
  // it.
  isDetonated = true;
  PropActor* carrier = gameObject().GetComponentInParent<PropActor>(true);
  const engine::Vec3 at = transform().position();
  if (explosionVFX) scene().Instantiate(*explosionVFX, at);

  const float power = carrier ? carrier->PropHitPower() : 0;
  // One actor can own several of the caught colliders; this list limits it to one hit.
  std::vector<PropActor*> handled;
  const auto caught = engine::PhysicsWorld::Get(scene()).OverlapSphere(at + engine::vec3::up * 0.5f,
                                                                       explosionRadius);
  for (engine::Collider* c : caught) {
    engine::GameObject& o = c->gameObject();
    if (PropActor* h = o.GetComponentInParent<PropActor>(true)) {
      if (std::find(handled.begin(), handled.end(), h) != handled.end()) continue;
      handled.push_back(h);
      if (!h->PropIsAlive()) continue;
      // Tested before the team, so a boss is hurt whichever side the carrier is on. Without a
      // carrier, power is 0 and there is no team to spare.
      if (h->PropIsBoss()) {
        h->PropBlastHurt(power * 3, power * 5);
      } else if (!carrier || h->PropIsFriend() != carrier->PropIsFriend()) {
        ExploadThis(*h);
      }
    } else if (Box* box = o.GetComponentInParent<Box>(true)) {
      if (glm::distance(box->transform().position(), at) < explosionRadius * 0.75f)
        box->Crush(&gameObject());
    } else if (BrickWall* wall = o.GetComponentInParent<BrickWall>(true)) {
      // Reaches further than the crates: with radius 10 a crate bursts within 7.5 m and a wall
      // falls within about 13.3 m, measured to the object's position rather than to the collider
      // that was caught.
      if (glm::distance(wall->transform().position(), at) < explosionRadius / 0.75f)
        wall->RuinWall(&gameObject());
    }
  }
  if (carrier) {
    // The team test in the loop passes over a carrier that is no boss, so its throw comes here.
    ExploadThis(*carrier);
    carrier->PropBombGone();
  }
  scene().Destroy(&gameObject());
}

void Bomb::ExploadThis(PropActor& h) {
  const engine::Vec3 d = h.PropPosition() - transform().position();
  const float distance = glm::length(d);
  // Right on the bomb there is no direction to throw in: straight up.
  const engine::Vec3 dir = distance > 1e-4f ? d / distance : engine::vec3::up;
  h.PropBlastThrow(dir * explosionPower);
  if (Bomb* own = h.PropCarriedBomb()) own->Detonate();
}

}  // namespace game
