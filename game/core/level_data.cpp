#include "game/core/level_data.h"

#include "game/core/home_base.h"

namespace game {

engine::Transform* LevelData::PlayerHomeBasePoint() const {
  HomeBase* base = playerHomeBasePoint.get();
  return base ? &base->transform() : nullptr;
}

engine::Transform* LevelData::OpponentHomeBasePoint() const {
  HomeBase* base = opponentHomeBasePoint.get();
  return base ? &base->transform() : nullptr;
}

void LevelData::SpawnNextFood() {
  // Cleared first: a portal quick enough to spawn within this call must not lose its item.
  currentFood.reset();
  NextFoodCalled.Emit();
}

}  // namespace game
