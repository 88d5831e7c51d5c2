#pragma once
// Grows an object in, shrinks it away and destroys it on a timer. Box pieces and loose bricks
// shrink away with it; editor data switches the behaviours on per object. The shrink and the
// growth advance once per physics step and never run together.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class AnimationHelper : public engine::Component {
 public:
  bool activateOnEnable = false;   // run the switched-on behaviours at each enable
  bool delayedActivation = false;  // hidden at creation, shown after activateDelay
  float activateDelay = 1;         // [Units: s]
  bool destroyByTimer = false;
  float destroyTimer = 2;  // [Units: s] after the enable
  bool shrink = false;
  bool shrinkPhysicsStop = false;  // body kinematic and collider off while shrinking
  float shrinkDelay = 2;           // [Units: s]
  float shrinkTimer = 2;           // [Units: s]
  bool destroyOnShrinkFinish = false;
  bool grow = false;
  bool growPhysicsStop = false;  // body kinematic while growing
  float growDelay = 2;           // [Units: s]
  float growTimer = 2;           // [Units: s]
  bool destroyOnGrowFinish = false;
  engine::Ref<engine::Rigidbody> rb;  // taken from the object at enable when not set
  engine::Ref<engine::Collider> col;
  engine::Vec3 startScale{1};  // the object's normal scale

  void ShrinkAnim();
  void GrowAnim();
  void DestroyByTimer();
  void ActivateObject();
  void DestroyImmediately();
  bool IsAnimating() const { return animation_.IsRunning(); }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void TakeScale();
  engine::Routine Shrink();
  engine::Routine Grow();
  engine::RoutineHandle animation_;
};

}  // namespace game
