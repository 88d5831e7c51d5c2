/*
 * Switches its own object off when called.
 */
#include "game/presentation/deactivator.h"

#include "engine/core/game_object.h"

namespace game {

void Deactivator::Deactivate() {
  gameObject().SetActive(false);
}

}  // namespace game
