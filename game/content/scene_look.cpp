#include "game/content/scene_look.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderers.h"

namespace game {

using engine::Vec3;
using engine::Vec4;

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
  cameraObject->transform().SetPosition(Vec3(0, 17, -27));
  cameraObject->transform().LookAt(Vec3(0, 0, 2));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 50;
  camera->farClipPlane = 200;
  camera->backgroundColor = rs.fogColor;
  return cameraObject;
}

}  // namespace game
