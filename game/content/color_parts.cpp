/*
 * Puts the colours manager and the outline manager into a scene, gives the first its themes,
 * camera and four shared materials, and links both from the game data.
 */
#include "game/content/color_parts.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/core/game_data.h"
#include "game/themes/colors_manager.h"
#include "game/themes/outline_manager.h"

namespace game {

namespace {

std::shared_ptr<engine::Material> Shared(const char* name, float outline = 0) {
  auto m = std::make_shared<engine::Material>(name, engine::ShaderKind::Lit);
  if (outline > 0) m->SetFloat("_Outline", outline);
  return m;
}

}  // namespace

void AddColorParts(engine::Scene& scene, GameData& data, engine::GameObject* camera,
                   const std::filesystem::path& themesFolder) {
  auto* colors = scene.CreateObject("ColorsManager")->AddComponent<ColorsManager>();
  colors->colorContainers = LoadColorContainers(themesFolder);
  // Not fatal: the managers, materials and links are still made, so code that reads them finds
  // them with or without themes.
  if (colors->colorContainers.empty()) {
    engine::LogOnce(engine::LogLevel::Error, "no-themes",
                    "no colour themes in " + themesFolder.string() + "; the scene keeps its look");
  }
  colors->backgroundCamera = camera ? camera->GetComponent<engine::Camera>() : nullptr;
  colors->groundMaterial = Shared("Ground");
  colors->decorationsMaterial = Shared("Decorations", 0.03f);
  colors->balkMaterial = Shared("SlingshotFrame");
  colors->gumMaterial = Shared("SlingshotRubber");
  // The arena visuals read the ground and decorations materials through this link and use the
  // arena's own palette while it is null, so set it before they are added.
  data.ColorsManager = colors;
  auto* outlines = scene.CreateObject("OutlineManager")->AddComponent<OutlineManager>();
  outlines->targetOutline = 0.02f;  // the stickmen's own width, so a reset keeps their look
  data.OutlineManager = outlines;
}

}  // namespace game
