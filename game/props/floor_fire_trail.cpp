/*
 * Keeps the trail under a flyer: x and z come from the flyer's root bone and y from the floor's
 * top, until StopFollowAndDestroy clears `follow` or the flyer is gone.
 */
#include "game/props/floor_fire_trail.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/props/prop_actor.h"

namespace game {

void FloorFireTrail::Init(engine::Component* _humanoid, engine::GameObject* _floor) {
  humanoid = _humanoid;
  floor = _floor;
}

void FloorFireTrail::StopFollowAndDestroy() {
  // A second call ends here, so the removal is not asked for twice.
  if (!follow) return;
  follow = false;
  scene().Destroy(&gameObject(), 2);
}

float FloorFireTrail::FloorTop() const {
  const engine::GameObject* f = floor.get();
  if (!f) return 0;
  const engine::Transform& t = f->transform();
  // The arena's floors are boxes whose height is the collider's; a bare transform counts as
  // one of unit height.
  if (const auto* box = f->GetComponent<engine::BoxCollider>())
    return t.TransformPoint(box->center).y + box->size.y * t.lossyScale().y / 2;
  // Position y 1 with a world scale y of 2 puts the top at 2.
  return t.position().y + t.lossyScale().y / 2;
}

void FloorFireTrail::FixedUpdate() {
  if (!follow) return;
  auto* actor = dynamic_cast<PropActor*>(humanoid.get());
  if (!actor) {
    // With no flyer to follow, the trail goes without the 2 s delay.
    scene().Destroy(&gameObject());
    return;
  }
  const engine::Vec3 body = actor->PropRootBonePosition();
  transform().SetPosition({body.x, FloorTop() + flootYModifier, body.z});
}

}  // namespace game
