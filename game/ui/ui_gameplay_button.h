#pragma once
// The full-screen transparent tap area of play. It needs an engine::Button on its object (and a
// raycast-target graphic to be hit); the UiSystem sends it the presses no other screen element
// took. A press starts the finger's aim, the release of that press shoots.
#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace engine {
class Button;
}

namespace game {

class GameData;
class GameInput;

class UI_GameplayButton : public engine::Component {
 public:
  engine::Ref<GameData> gameData;
  engine::Ref<GameInput> gameInput;

  // What the area's Button reports; public so a tool can drive the area directly.
  void OnPointerDown();
  // Does nothing unless a press of this area came first.
  void OnPointerUp();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  GameInput* Input();

  engine::Ref<engine::Button> button_;
  engine::Signal<>::Id downId_ = 0;
  engine::Signal<>::Id upId_ = 0;
};

}  // namespace game
