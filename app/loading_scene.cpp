/*
 * Fills an empty scene with a camera, a title and a progress bar, then hands the bar and the
 * caller's two functions to LoadCore. Nothing here waits or loads: the work goes on in later
 * frames, through the components added here.
 */
#include "app/loading_scene.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/level/load_core.h"

namespace app {

using engine::Vec2;
using engine::Vec4;

namespace {

template <class G>
G* Box(engine::Scene& scene, const char* name, engine::GameObject* parent, const Vec2& anchor,
       const Vec2& position, const Vec2& size) {
  engine::GameObject* o = scene.CreateObject(name, parent);
  o->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
  return o->AddComponent<G>();
}

}  // namespace

void BuildLoadingScene(engine::Scene& scene, std::function<float()> progress,
                       std::function<void()> allowActivation) {
  engine::Scene::ConstructionScope build(scene);
  // RunDrawn looks this component up once the scene is built and takes the window's frame policy
  // from it.
  scene.CreateObject("MainCore")->AddComponent<game::MainCore>();

  auto* camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
  camera->clearFlags = engine::CameraClear::SolidColor;
  camera->backgroundColor = Vec4(0.24f, 0.52f, 0.86f, 1);

  engine::GameObject* canvasObject = scene.CreateObject("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  auto* title = Box<engine::Text>(scene, "Title", canvasObject, {0.5f, 0.62f}, {0, 0}, {900, 220});
  title->text = "stickfling";
  title->fontSize = 150;
  title->outlineWidth = 6;
  title->outlineColor = Vec4(0.10f, 0.22f, 0.45f, 1);

  auto* track =
      Box<engine::Image>(scene, "BarTrack", canvasObject, {0.5f, 0.3f}, {0, 0}, {760, 64});
  track->shape = engine::OverlayShape::RoundedRect;
  track->cornerRadius = 32;
  track->color = Vec4(0.10f, 0.22f, 0.45f, 0.8f);
  // Shares the track's anchor and is smaller, 736x44 in 760x64, which leaves a rim of 12 at the
  // sides and 10 above and below. Each corner radius is half the height, so the ends are round.
  auto* bar = Box<engine::Image>(scene, "Bar", canvasObject, {0.5f, 0.3f}, {0, 0}, {736, 44});
  bar->shape = engine::OverlayShape::RoundedRect;
  bar->cornerRadius = 22;
  bar->color = Vec4(1, 0.82f, 0.25f, 1);
  bar->fillMethod = engine::FillMethod::Horizontal;
  bar->fillAmount = 0;

  auto* loader = scene.CreateObject("LoadCore")->AddComponent<game::LoadCore>();
  loader->loadBar = bar;
  // LoadCore keeps both functions, so whatever they capture by reference must outlive their use by
  // this scene.
  loader->progress = std::move(progress);
  loader->allowActivation = std::move(allowActivation);
}

}  // namespace app
