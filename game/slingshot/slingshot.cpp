#include "game/slingshot/slingshot.h"

#include "game/core/game_data.h"

namespace game {

namespace {
bool IsStickmanBelow(const engine::GameObject& o) {
  for (const engine::GameObject* child : o.children()) {
    if (!child->activeInHierarchy() || child->isDestroying()) continue;
    if (child->CompareTag(GameData::PlayerStickmanTag) ||
        child->CompareTag(GameData::OpponentTag)) {
      return true;
    }
    if (IsStickmanBelow(*child)) return true;
  }
  return false;
}
}  // namespace

bool Slingshot::HasHumanoidInChild() const {
  const engine::GameObject& self = gameObject();
  if (self.CompareTag(GameData::PlayerStickmanTag) || self.CompareTag(GameData::OpponentTag)) {
    return true;
  }
  return IsStickmanBelow(self);
}

engine::Vec3 Slingshot::SeatPosition() const {
  if (const engine::GameObject* seat = shootableObjectPos.get())
    return seat->transform().position();
  return transform().position();
}

}  // namespace game
