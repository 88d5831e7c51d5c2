/*
 * Searches the level's object tree once per component type and destroys the owning objects, so a
 * wall's bricks need no search of their own.
 */
#include "game/props/prop_removal.h"

#include "engine/core/scene.h"
#include "game/core/level_data.h"
#include "game/props/box.h"
#include "game/props/brick_wall.h"

namespace game {

void RemoveBoxesAndBricks(LevelData& level) {
  engine::GameObject& root = level.gameObject();
  for (Box* box : root.GetComponentsInChildren<Box>(true))
    level.scene().Destroy(&box->gameObject());
  for (BrickWall* wall : root.GetComponentsInChildren<BrickWall>(true))
    level.scene().Destroy(&wall->gameObject());
}

}  // namespace game
