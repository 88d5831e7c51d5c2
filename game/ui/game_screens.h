#pragma once
// The canvas of the game scene with every screen of a level, laid out for a portrait phone
// (reference 1080 × 1920, readable from 540 × 960 up). Back to front: the tap area, the panels
// of play, the hint, the start screen, the level-passed and level-failed screens.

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
};

// Call inside the scene's construction scope. The buttons call the handlers of `input`; a
// missing input leaves them without effect.
GameScreens BuildGameScreens(engine::Scene& scene, GameInput* input);

}  // namespace game
