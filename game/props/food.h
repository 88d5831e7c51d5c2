#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Rigidbody;
class NavMeshObstacle;
}  // namespace engine

namespace game {

class LevelData;

class GameData;

// The food item: comes out of the portal, grows in, rolls loose, is carried by a stickman and
// ends on a base as a heavy, almost immovable part of the score. This component owns the item's
// physical state in each phase; the stickman decides when to pick up and deliver, the level
// controller counts the delivery.
//
//   phase       layer          kinematic  mass  angular drag  constraints        parent
//   loose       FoodLoose      no         1     0             none               arena root
//   carried     20, then 12    no         10    15            world X, Z frozen  holding point
//   delivered   FoodOnPlate    no         1000  100           world X, Z frozen  arena root
//
// The template sets: a Rigidbody with gravity on the item's object, `colliderObject` (a child
// carrying the colliders), `obstacle` (a NavMeshObstacle on the item's object) and the tag
// GameData::FoodTag. A fresh item keeps its template's layer until it is first picked up.
class Food : public engine::Component {
 public:
  engine::Ref<engine::GameObject> colliderObject;  // must be a child, never the item itself
  engine::Ref<engine::NavMeshObstacle> obstacle;   // removed on boss levels and on delivery
  float maxVelocity = 2;    // [Units: m/s] [Limit: >= 0] the speed cap, held every frame
  float scaleTimer = 0.6f;  // [Units: s] [Limit: > 0] the growing-in time

  bool IsAttached = false;
  // The carrier's root object; empty while loose.
  engine::Ref<engine::GameObject> AttachedToHumanoid;
  engine::Vec3 startScale{1, 1, 1};  // full size, reached by the growing-in
  bool isScaling = false;            // a growing item cannot be picked up
  engine::Ref<game::GameData> GameData;

  // Starts (or restarts) the growing-in from zero size.
  void StartScaleAnim();
  // `carrier` (a stickman's root object) picks the item up; `foodPlace` is its holding point.
  // Taking the item straight from another carrier is allowed: the first carrier's settling
  // keeps running beside the new one until the item is dropped.
  void AttachToPoint(engine::GameObject* carrier, engine::GameObject* foodPlace);
  // Dropped where it is: loose again.
  void UnattachFood();
  // Delivered: comes to rest on the base for good.
  void FinalUnattach();
  // Layer FoodOnPlate, with the colliders switched off and on so their contacts are rebuilt.
  void SetCollisionOnPlate();
  // The item, everything below it, `colliderObject` and everything below that.
  void SetCollisionLayerTo(int layer);
  // Pushes the item towards `point` until it is within 2 m (one force per physics step).
  void PushToPoint(engine::GameObject* point);

  engine::Rigidbody* body() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine ScaleRoutine();
  engine::Routine LimitVelocity();
  engine::Routine CheckYPos();
  engine::Routine LocalPositionRoutine();
  engine::Routine PushRoutine(engine::Ref<engine::GameObject> point);
  engine::GameObject* LevelRoot() const;
  bool IsBossLevel() const;

  engine::Ref<engine::Rigidbody> rigidbody_;
  engine::RoutineHandle scaleHandle_;
  engine::RoutineHandle yPosHandle_;
  engine::RoutineHandle localPosHandle_;
  engine::RoutineHandle pushHandle_;
  bool killed_ = false;  // fell into the kill volume; destruction is on its way
};

// Every item the level spawned that still exists is put to rest on its plate (at the level's
// end).
void AllFoodPhysicsFix(LevelData& level);

}  // namespace game
