/*
 * Switches the start screen's object on or off, if one is set.
 */
#include "game/ui/ui_start_screen.h"

#include "engine/core/game_object.h"

namespace game {

void UI_StartScreen::Activate(bool state) {
  if (engine::GameObject* tab = startTab.get()) tab->SetActive(state);
}

}  // namespace game
