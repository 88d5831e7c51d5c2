#pragma once
#include <functional>

#include "engine/core/component.h"
#include "game/level/loading_bar.h"

namespace engine {
class Image;
}

namespace game {

// The loading scene's controller: while the game scene is prepared behind it, the bar creeps
// forward, never ahead of the real load, and the game scene takes over once the bar is nearly
// full and the load is complete.
class LoadCore : public engine::Component {
 public:
  engine::Ref<engine::Image> loadBar;  // filled 0..1
  float smoothLoadingBarModifier = 0.01f;
  float smoothLoadingBarModifierAfter90Percent = 0.05f;

  // The load's progress: up to 0.9 while its activation is held back, 1 once it has taken over.
  std::function<float()> progress;
  // Lets the loaded scene take over (called once).
  std::function<void()> allowActivation;

 protected:
  void Start() override;

 private:
  engine::Routine Load();
};

// The frame-rate policy of the game, set when the loading scene starts. The app reads it and
// applies it to its window: a 60 frames per second cap and a swap interval of -1, which means
// adaptive vertical sync where the driver has it and ordinary vertical sync elsewhere.
class MainCore : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 60;
  static constexpr int kVSyncCount = -1;

  int targetFrameRate() const { return kTargetFrameRate; }
  int vSyncCount() const { return kVSyncCount; }
};

}  // namespace game
