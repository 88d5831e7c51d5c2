#pragma once
// The cheat panel on the game's canvas: a small button at the left edge that opens it, and the
// panel itself, a card of two pages ("LEVEL" and "SPAWNS") with sliders, toggles and a level
// entry with its own keypad (so it works by touch on the web page as in the window), over a
// dimmed level. Sized to fit a 1080 × 1080 reference square, so it reads from a 9:21 phone to
// a 16:9 window. Both start hidden; the panel shows its button when cheats are available.

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CanvasParts;
class CheatPanel;

// Call inside the scene's construction scope, after the end screens (the button must lie over
// them) and before the pause panel.
CheatPanel* BuildCheatPanel(CanvasParts& parts, engine::GameObject* canvas);

}  // namespace game
