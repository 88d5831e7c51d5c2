/*
 * Looks up the level flow in whichever scene is current.
 */
#include "game/core/level_flow.h"

#include "engine/core/scene.h"

namespace game {

LevelFlow* LevelFlow::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Single<LevelFlow>() : nullptr;
}

}  // namespace game
