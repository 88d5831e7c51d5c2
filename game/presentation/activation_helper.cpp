/*
 * Passes a show or hide request on to the component's object.
 */
#include "game/presentation/activation_helper.h"

#include "engine/core/game_object.h"

namespace game {

void ActivationHelper::SetActive(bool state) {
  gameObject().SetActive(state);
}

}  // namespace game
