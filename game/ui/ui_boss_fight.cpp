/*
 * Shows and hides the boss level's label and health bar together, and starts the panel's leaving
 * animation through a trigger.
 */
#include "game/ui/ui_boss_fight.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/core/game_data.h"

namespace game {

void UI_BossFight::ActivateTab(bool enable) {
  // A panel that left at the last boss's defeat comes back whole.
  if (engine::Animator* a = bossFightAnimator.get(); a && enable) {
    a->Play("Shown");
    // Written directly too, so the panel is full size whatever scale the leaving animation ended
    // on.
    a->transform().SetLocalScale(engine::Vec3(1));
  }
  ActivateLevelTab(enable);
  if (engine::GameObject* bar = bossHealthBar.get()) bar->SetActive(enable);
}

void UI_BossFight::ActivateLevelTab(bool enable) {
  // The text is refreshed before the label is switched on, so an old level number never shows.
  UpdateLevel();
  if (engine::GameObject* t = tab.get()) t->SetActive(enable);
}

void UI_BossFight::UpdateLevel() {
  engine::Text* text = levelText.get();
  GameData* data = GameData::Instance();
  if (!text || !data) return;
  text->text = levelPrefix + std::to_string(data->Level());
}

void UI_BossFight::DisappearAnimated() {
  if (engine::Animator* a = bossFightAnimator.get()) a->SetTrigger(disappearKey);
}

}  // namespace game
