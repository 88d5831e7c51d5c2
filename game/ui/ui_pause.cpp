#include "game/ui/ui_pause.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/camera/slowmo_manager.h"
#include "game/core/game_data.h"
#include "game/slingshot/game_input.h"

namespace game {

void UI_Pause::Open() {
  if (open_) return;
  open_ = true;
  savedTimeScale_ = scene().time().timeScale;
  SlowmoManager::ChangeTimeline(scene(), 0);
  DropPull();
  if (engine::GameObject* t = tab.get()) t->SetActive(true);
}

void UI_Pause::Resume() {
  if (!open_) return;
  open_ = false;
  if (engine::GameObject* t = tab.get()) t->SetActive(false);
  SlowmoManager::ChangeTimeline(scene(), savedTimeScale_);
}

void UI_Pause::Toggle() {
  if (open_) {
    Resume();
  } else {
    Open();
  }
}

void UI_Pause::Quit() {
  if (onQuit) {
    onQuit();
  } else {
    Resume();
  }
}

void UI_Pause::OnDestroy() {
  // A scene torn down while paused must not leave its clock stopped for whoever looks next.
  if (open_) SlowmoManager::ChangeTimeline(scene(), savedTimeScale_);
}

// The finger that was pulling is let go of without a shot: its release reaches the tap area,
// which passes it on only while IsControlling holds, and the aim itself ends (the pocket goes
// back to rest once the game runs again).
void UI_Pause::DropPull() {
  GameData* data = GameData::Instance();
  if (data) data->IsControlling = false;
  GameInput* input = scene().FindObjectOfType<GameInput>(true);
  if (input && input->isControlling) input->DropAim();
}

}  // namespace game
