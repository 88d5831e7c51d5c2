#pragma once
// The canvas of the game scene with every screen of a level, in reference units of a 1080 × 1920
// portrait phone scaled by the screen's shorter side; readable from 540 × 960 up and at any
// shape from 9:21 to 16:9. Back to front: the tap area, the panels of play, the hint, the start
// screen, the level-passed and level-failed screens, the cheat panel, the pause panel.

#include "game/ui/economy_screens.h"

namespace engine {
class Canvas;
class Scene;
}  // namespace engine

namespace game {

class GameInput;
class GameUI;

struct GameScreens {
  engine::Canvas* canvas = nullptr;
  GameUI* ui = nullptr;
  EconomyAnimators animators;  // the upgrade buttons' and the offer's, for their controllers
};

// Call inside the scene's construction scope. The buttons call the handlers of `input`; a
// missing input leaves them without effect.
GameScreens BuildGameScreens(engine::Scene& scene, GameInput* input);

}  // namespace game
