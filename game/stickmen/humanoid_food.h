#pragma once
// What the stickmen ask of the food item, in one place.
namespace engine {
class GameObject;
}

namespace game {

class Food;
class Humanoid;

Humanoid* FoodHolder(Food& food);
engine::GameObject* FoodObject(Food& food);
bool FoodIsAttached(Food& food);
bool FoodIsScaling(Food& food);
void FoodAttachToPoint(Food& food, Humanoid& carrier, engine::GameObject* place);
void FoodUnattach(Food& food);
void FoodPushToPoint(Food& food, engine::GameObject* point);
void FoodFinalUnattach(Food& food);
// The food item on this object, if any.
Food* FoodOn(engine::GameObject& object);
// Drops every food item on the object or below it.
void DropFoodFoundUnder(engine::GameObject& object);

}  // namespace game
