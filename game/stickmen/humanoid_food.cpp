// What the stickmen ask of the food item and of the food spawner.
#include "game/stickmen/humanoid_food.h"

#include "engine/core/scene.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/props/food.h"
#include "game/stickmen/humanoid.h"

namespace game {

// Null both when nobody carries the food and when the carrier is not a stickman.
Humanoid* FoodHolder(Food& food) {
  engine::GameObject* carrier = food.AttachedToHumanoid.get();
  return carrier ? carrier->GetComponent<Humanoid>() : nullptr;
}

engine::GameObject* FoodObject(Food& food) {
  return &food.gameObject();
}

bool FoodIsAttached(Food& food) {
  return food.IsAttached;
}

bool FoodIsScaling(Food& food) {
  return food.isScaling;
}

void FoodAttachToPoint(Food& food, Humanoid& carrier, engine::GameObject* place) {
  food.AttachToPoint(&carrier.gameObject(), place);
}

void FoodUnattach(Food& food) {
  food.UnattachFood();
}

void FoodPushToPoint(Food& food, engine::GameObject* point) {
  food.PushToPoint(point);
}

void FoodFinalUnattach(Food& food) {
  food.FinalUnattach();
}

// Searches up the hierarchy, so a child part of the item, such as a collider, leads to it as well.
Food* FoodOn(engine::GameObject& object) {
  return object.GetComponentInParent<Food>();
}

void DropFoodFoundUnder(engine::GameObject& object) {
  if (Food* food = object.GetComponentInChildren<Food>()) FoodUnattach(*food);
}

// Sets the reference and the flag together; FoodReleased clears only the reference.
void Humanoid::FoodAttached(Food& food) {
  AttachedFood = &food;
  hasFood = true;
}

void Humanoid::FoodReleased(Food& food) {
  // Whether it still has food to run with is the stickman's own business.
  if (AttachedFood.get() == &food) AttachedFood.reset();
}

// Null without a level as well as without food, so callers such as CheckFightDistance treat both
// alike.
Food* Humanoid::CurrentFood() const {
  const LevelData* level = Level();
  return level ? level->CurrentFood() : nullptr;
}

// Can be null, either for want of a level or because its spawner point is unset.
engine::GameObject* Humanoid::FoodSpawnerObject() const {
  const LevelData* level = Level();
  return level ? level->FoodSpawnerPoint.get() : nullptr;
}

}  // namespace game
