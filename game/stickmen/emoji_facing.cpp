#include "game/stickmen/emoji_facing.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace game {

void EmojiFacing::LateUpdate() {
  const engine::Camera* cam = engine::Camera::Main(scene());
  if (!cam) return;
  engine::Vec3 to = cam->transform().position() - transform().position();
  to.y = 0;
  if (glm::length(to) < 1e-4f) return;
  // The face is modelled looking along -z, towards the camera's usual place.
  transform().SetRotation(engine::LookRotation(-glm::normalize(to)));
}

}  // namespace game
