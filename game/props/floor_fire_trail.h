#pragma once
// The fire a super-hit flyer drags along the floor: it follows the flyer's body over the floor's
// top each physics step until the hit lands or the flyer gets up, then burns out where it is.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

class PropActor;

class FloorFireTrail : public engine::Component {
 public:
  engine::Ref<engine::Component> humanoid;  // a PropActor
  engine::Ref<engine::GameObject> floor;
  float flootYModifier = 0;  // [Units: m] above the floor's top
  bool follow = true;

  // `humanoid` must be a component that is a PropActor.
  void Init(engine::Component* _humanoid, engine::GameObject* _floor);
  // Stops following; the trail goes 2 s later, its flames left where they are.
  void StopFollowAndDestroy();

 protected:
  void FixedUpdate() override;

 private:
  float FloorTop() const;
};

}  // namespace game
