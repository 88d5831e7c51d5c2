#pragma once
// The pause panel: asks before the game is left, and holds the game still meanwhile. Opening it
// sets the time scale to 0 through SlowmoManager (no physics step, no scaled wait or routine
// moves) and drops a pull in progress without shooting it; resuming puts back the time scale
// that was running, a super hit's slow motion included.
#include <functional>

#include "engine/core/component.h"

namespace game {

class UI_Pause : public engine::Component {
 public:
  engine::Ref<engine::GameObject> tab;  // the panel, hidden while the game runs
  // What "退出" does; the app sets it. Without it the button only closes the panel.
  std::function<void()> onQuit;

  bool IsOpen() const { return open_; }
  void Open();
  void Resume();
  // Escape: opens the panel, or resumes when it is open.
  void Toggle();
  void Quit();

  // [Units: 1] The time scale that Resume puts back.
  float savedTimeScale() const { return savedTimeScale_; }

 protected:
  void OnDestroy() override;

 private:
  void DropPull();

  bool open_ = false;
  float savedTimeScale_ = 1;
};

}  // namespace game
