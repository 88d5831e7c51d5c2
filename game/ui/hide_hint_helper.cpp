/*
 * Passes a press or release of the primary pointer on to GameUI::HideHint, which also cancels a
 * delayed hint, so a touch during the delay keeps that hint from appearing.
 */
#include "game/ui/hide_hint_helper.h"

#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "game/ui/game_ui.h"

namespace game {

void HideHintHelper::Update() {
  const engine::Input* input = scene().GetSystem<engine::Input>();
  if (!input) return;
  const std::optional<engine::Pointer> p = input->primary();
  if (!p || !(p->pressedThisFrame || p->releasedThisFrame)) return;
  GameUI* ui = GameUI::Instance();
  if (!ui || ui->hintShownFrame() == time().frameCount) return;
  ui->HideHint();
}

}  // namespace game
