/*
 * Switches its own object off at start while the level is too low; without game data it leaves the
 * object alone.
 */
#include "game/ui/unlock_on_level.h"

#include "engine/core/game_object.h"
#include "game/core/game_data.h"

namespace game {

void UnlockOnLevel::Start() {
  const GameData* data = GameData::Instance();
  if (data && data->Level() < unlockOnLevel) gameObject().SetActive(false);
}

}  // namespace game
