/*
 * Turns the tap area's button signals into touches of the game input. A press sets IsControlling
 * in the data hub and a release is passed on only while that flag still holds, so other code can
 * cancel a pull by clearing it.
 */
#include "game/ui/ui_gameplay_button.h"

#include <cassert>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/core/game_data.h"
#include "game/slingshot/game_input.h"

namespace game {

void UI_GameplayButton::Awake() {
  gameData = GameData::Instance();
  gameInput = scene().FindObjectOfType<GameInput>(true);
  engine::Button* b = GetComponent<engine::Button>();
  assert(b && "UI_GameplayButton: add an engine::Button to the tap area's object first");
  // The assert is gone in builds with NDEBUG, so the missing button is handled here as well.
  if (!b) return;
  button_ = b;
  downId_ = b->onPointerDown.Connect([this] { OnPointerDown(); });
  upId_ = b->onPointerUp.Connect([this] { OnPointerUp(); });
}

void UI_GameplayButton::OnDestroy() {
  // The handlers capture this, so they must be disconnected before the component goes away.
  if (engine::Button* b = button_.get()) {
    b->onPointerDown.Disconnect(downId_);
    b->onPointerUp.Disconnect(upId_);
  }
}

GameInput* UI_GameplayButton::Input() {
  // The finger may be made after the area; look again rather than stay deaf.
  if (!gameInput) gameInput = scene().FindObjectOfType<GameInput>(true);
  return gameInput.get();
}

void UI_GameplayButton::OnPointerDown() {
  if (!gameData) gameData = GameData::Instance();
  GameData* data = gameData.get();
  if (!data) return;
  data->IsControlling = true;
  if (GameInput* input = Input()) input->TouchDown();
}

void UI_GameplayButton::OnPointerUp() {
  GameData* data = gameData.get();
  if (!data || !data->IsControlling) return;
  // Cleared before the release is passed on, so a second release without a new press stops at the
  // check above.
  data->IsControlling = false;
  if (GameInput* input = Input()) input->TouchUp();
}

}  // namespace game
