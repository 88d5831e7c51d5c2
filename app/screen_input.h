#pragma once
// The touch screen of a scene without the window's renderer: pointer input routed through the
// canvases, so a finger on the glass reaches the same buttons and tap area in the window and
// headless.
#include "engine/core/math.h"

namespace engine {
class Input;
class Scene;
}  // namespace engine

namespace app {

// Adds the pointer input and the canvas routing to `scene`. Call once, before the scene's
// canvases are built.
engine::Input* AddScreenInput(engine::Scene& scene);
// Lays the routing and every canvas out for a screen of `pixels`. [Units: px] [Limit: > 0]
void SetScreenSize(engine::Scene& scene, engine::Vec2 pixels);

}  // namespace app
