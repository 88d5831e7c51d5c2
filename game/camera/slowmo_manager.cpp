#include "game/camera/slowmo_manager.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace game {

void SlowmoManager::ChangeTimeline(float newTimeLine) {
  if (engine::Scene* scene = engine::Scene::Current()) ChangeTimeline(*scene, newTimeLine);
}

void SlowmoManager::ChangeTimeline(engine::Scene& scene, float newTimeLine) {
  if (!std::isfinite(newTimeLine) || newTimeLine < 0) {
    engine::LogError("time scale " + std::to_string(newTimeLine) +
                     " asked for; normal speed (1) is used instead");
    newTimeLine = 1;
  }
  engine::Time& time = scene.time();
  time.timeScale = newTimeLine;
  // From the scale as the clock now holds it, so the two can never disagree.
  time.fixedDeltaTime = fixedDeltaTimeCoeff * time.timeScale;
}

}  // namespace game
