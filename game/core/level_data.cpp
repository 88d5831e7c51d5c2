#include "game/core/level_data.h"

#include "game/core/home_base.h"
#include "game/core/spawner.h"
#include "game/props/food.h"

namespace game {

engine::Transform* LevelData::PlayerHomeBasePoint() const {
  HomeBase* base = playerHomeBasePoint.get();
  return base ? &base->transform() : nullptr;
}

engine::Transform* LevelData::OpponentHomeBasePoint() const {
  HomeBase* base = opponentHomeBasePoint.get();
  return base ? &base->transform() : nullptr;
}

void LevelData::SetCurrentFood(Food* food) {
  currentFood = food;
}

void LevelData::SpawnNextFood() {
  // Cleared first: a portal quick enough to spawn within this call must not lose its item.
  currentFood.reset();
  if (Spawner* spawner = FoodSpawner.get()) spawner->SpawnObjectWithPortal();
}

void LevelData::AllFoodPhysicsFix() {
  for (const engine::Ref<Food>& food : AllFood) {
    if (Food* f = food.get()) f->SetCollisionOnPlate();
  }
}

}  // namespace game
