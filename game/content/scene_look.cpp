#include "game/content/scene_look.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderers.h"
#include "game/camera/game_camera.h"

namespace game {

using engine::Vec3;
using engine::Vec4;

namespace {

// Euler degrees that turn a camera at `from` towards `at`.
Vec3 Facing(const Vec3& from, const Vec3& at) {
  return engine::EulerFromQuat(engine::LookRotation(at - from));
}

// The arenas span about 10 to 26 m across and 28 to 40 m long, the player's side at negative z;
// the in-game view's own heights and depths are the camera's defaults.
void SetUpGameCamera(GameCamera& cam) {
  cam.startPosition = Vec3(0, 30, -44);  // the whole arena from far behind, while it loads
  cam.startRotation = Facing(cam.startPosition, Vec3(0, 0, 2));
  cam.startScreenPosition = Vec3(0, 9.5f, -20.5f);  // the two teams' first stickmen, the sling
  cam.startScreenRotation = Facing(cam.startScreenPosition, Vec3(0, 0, -4));
  cam.startScreenPositionBoss = Vec3(0, 13, -24);  // the boss stands in the middle
  cam.startScreenRotationBoss = Facing(cam.startScreenPositionBoss, Vec3(0, 2, 0));
  // Small sideways swings while the super hit plays out; x is mirrored at random.
  // Half the default sideways swing between shots: with the full one the view drifts off the
  // player's slingshot whenever the food lies towards a base.
  cam.camPosXMin = -3;
  cam.camPosXMax = 3;
  cam.slowmoCamFinalPosFinishMoveModifiers = {Vec3(2.5f, 0.5f, -1), Vec3(3.5f, 1, 0.5f),
                                              Vec3(1.5f, -0.5f, -1.5f)};
  cam.StartScreenPositionHardFar();
}

}  // namespace

engine::GameObject* AddSceneLook(engine::Scene& scene) {
  engine::RenderSettings& rs = engine::RenderSettings::Of(scene);
  auto sky = std::make_shared<engine::Material>("Sky", engine::ShaderKind::Sky);
  sky->SetColor("_ColorTop", Vec4(0.22f, 0.45f, 0.85f, 1));
  sky->SetColor("_ColorMid", Vec4(0.62f, 0.84f, 0.98f, 1));
  sky->SetColor("_ColorBot", Vec4(0.98f, 0.90f, 0.80f, 1));
  sky->SetFloat("_Middle", 0.55f);
  rs.skybox = sky;
  rs.fog = true;
  rs.fogColor = Vec4(0.94f, 0.90f, 0.84f, 1);
  rs.fogStartDistance = 30;
  rs.fogEndDistance = 90;
  rs.ambientLight = Vec4(0.45f, 0.46f, 0.54f, 1);

  engine::GameObject* sun = scene.CreateObject("Sun");
  sun->transform().SetEulerAngles(Vec3(55, -30, 0));
  auto* light = sun->AddComponent<engine::Light>();
  light->color = Vec4(1, 0.96f, 0.9f, 1);
  light->intensity = 0.85f;

  engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // Portrait: a tall view keeps the sling at the bottom and the far base at the top.
  camera->fieldOfView = 72;
  camera->farClipPlane = 200;
  camera->backgroundColor = rs.fogColor;
  SetUpGameCamera(*cameraObject->AddComponent<GameCamera>());
  return cameraObject;
}

}  // namespace game
