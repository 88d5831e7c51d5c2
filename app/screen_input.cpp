/*
 * Gives a scene its pointer input and canvas routing, and hands a screen size on to both the
 * routing and the canvases.
 */
#include "app/screen_input.h"

#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace app {

engine::Input* AddScreenInput(engine::Scene& scene) {
  engine::Input* input = scene.AddSystem<engine::Input>();
  scene.AddSystem<engine::UiSystem>(scene);
  return input;
}

void SetScreenSize(engine::Scene& scene, engine::Vec2 pixels) {
  // A scene without the routing still gets its canvases sized.
  if (auto* ui = scene.GetSystem<engine::UiSystem>()) ui->SetScreenSize(pixels);
  for (engine::Canvas* canvas : scene.FindObjectsOfType<engine::Canvas>(true))
    canvas->SetScreenSize(pixels);
}

}  // namespace app
