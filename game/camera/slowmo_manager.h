#pragma once
// The game's time scale. Slow motion slows the simulation without making it coarser in real
// time: the physics step shrinks with the time scale, so steps keep coming at about 58.8 per
// real second.
#include "engine/core/component.h"

namespace engine {
class Scene;
}

namespace game {

// Its only state is static; the component type exists so a scene can carry one.
class SlowmoManager : public engine::Component {
 public:
  // [Units: s of game time] The physics step at time scale 1.
  static inline float fixedDeltaTimeCoeff = 0.017f;

  // Sets the current scene's time scale and its physics step (fixedDeltaTimeCoeff × the scale).
  // [Limit: >= 0] A negative or non-finite scale is reported and taken as 1. At 0 the step is 0,
  // which the frame loop never hands to the physics: game time simply stands still.
  // Without a current scene it does nothing.
  static void ChangeTimeline(float newTimeLine);
  static void ChangeTimeline(engine::Scene& scene, float newTimeLine);
};

}  // namespace game
