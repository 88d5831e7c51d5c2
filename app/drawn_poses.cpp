/*
 * Builds the callback that hands the renderer a body's last two physics poses; it returns false,
 * leaving both untouched, without an enabled, non-kinematic Rigidbody.
 */
#include "app/drawn_poses.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace app {

engine::GlRenderer::BodyPoses PhysicsBodyPoses() {
  return [](const engine::GameObject& o, engine::Pose& previous, engine::Pose& current) {
    auto* body = o.GetComponent<engine::Rigidbody>();
    if (!body || body->isKinematic() || !body->isActiveAndEnabled()) return false;
    previous = {body->previousPosition(), body->previousRotation()};
    current = {body->position(), body->rotation()};
    return true;
  };
}

}  // namespace app
