#pragma once
// Small pieces the code-built templates are put together from.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"

namespace game::template_parts {

// An empty child at a local position and turn.
inline engine::GameObject* Child(engine::Scene& scene, const char* name, engine::GameObject* parent,
                                 const engine::Vec3& at = engine::Vec3(0),
                                 const engine::Vec3& euler = engine::Vec3(0)) {
  engine::GameObject* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  if (euler != engine::Vec3(0)) o->transform().SetLocalEulerAngles(euler);
  return o;
}

// A lit material with the templates' dark outline.
inline std::shared_ptr<engine::Material> Lit(const std::string& name, const engine::Vec4& color,
                                             float outline = 0.02f) {
  auto m = std::make_shared<engine::Material>(name, engine::ShaderKind::Lit);
  m->SetColor(color);
  m->SetFloat("_Outline", outline);
  m->SetColor("_OutlineColor", {0.08f, 0.06f, 0.05f, 1});
  return m;
}

// Draws `mesh` with `material` on `o`.
inline engine::MeshRenderer* Show(engine::GameObject* o, engine::MeshPtr mesh,
                                  std::shared_ptr<engine::Material> material, bool shadows = true) {
  auto* r = o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  r->castShadows = shadows;
  return r;
}

}  // namespace game::template_parts
