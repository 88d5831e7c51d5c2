#pragma once
// What a food item tells whoever carries it, so that the carrier can name the item it holds.
// A stickman is one; the item finds it on the carrier's object.

namespace game {

class Food;

class FoodCarrier {
 public:
  virtual void FoodAttached(Food& food) = 0;
  // The item left the carrier: dropped, taken, delivered, or destroyed on its way.
  virtual void FoodReleased(Food& food) = 0;

 protected:
  ~FoodCarrier() = default;
};

}  // namespace game
