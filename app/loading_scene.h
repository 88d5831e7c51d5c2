#pragma once
#include <functional>

namespace engine {
class Scene;
}

namespace app {

// The small scene shown while the game scene is prepared: a background, the game's name and the
// loading bar, driven by LoadCore with the given progress and activation calls.
void BuildLoadingScene(engine::Scene& scene, std::function<float()> progress,
                       std::function<void()> allowActivation);

}  // namespace app
