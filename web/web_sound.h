#pragma once
// The page's sound and vibration. Browsers keep audio silent until the player touches the page,
// so the game scene's sound starts at the first touch; vibration goes to the browser's
// navigator.vibrate where the browser has it, and is dropped quietly where it has not.
#include "game/services/haptics_package.h"

namespace engine {
class Scene;
}

namespace web {

class BrowserHaptics : public game::HapticsPackage {
 public:
  void Play(game::HapticKind kind) override;
};

// Opens the game scene's sound device once the page has had a touch, a click or a key.
class SoundStarter {
 public:
  SoundStarter();
  // A touch, click or key reached the page (also while the loading scene shows).
  void NoteGesture() { touched_ = true; }
  // Each frame of the game scene; true once sound has started.
  bool Step(engine::Scene& scene);

 private:
  bool touched_ = false;
  bool started_ = false;
};

}  // namespace web
