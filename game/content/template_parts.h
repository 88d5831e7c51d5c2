#pragma once
// Small pieces the code-built templates are put together from.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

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

// One mesh for every call with the same key, built the first time: the shapes a level spawns
// over and over (a wall's bricks, an emoji's dots) cost a frame each when built anew. Only for
// meshes that nobody changes afterwards.
inline engine::MeshPtr SharedMesh(const std::string& key,
                                  const std::function<engine::MeshPtr()>& build) {
  static std::unordered_map<std::string, engine::MeshPtr> cache;
  engine::MeshPtr& mesh = cache[key];
  if (!mesh) mesh = build();
  return mesh;
}

// A key for SharedMesh from a shape's name and its numbers: their bytes as they are, which is
// exact and costs nothing like formatting them would on a frame that spawns many shapes.
inline std::string MeshKey(const char* shape, float a, float b = 0, float c = 0, float d = 0,
                           int e = 0, int f = 0) {
  std::string key(shape);
  const float numbers[] = {a, b, c, d};
  const int counts[] = {e, f};
  key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  key.append(reinterpret_cast<const char*>(counts), sizeof counts);
  return key;
}

// Draws `mesh` with `material` on `o`.
inline engine::MeshRenderer* Show(engine::GameObject* o, engine::MeshPtr mesh,
                                  std::shared_ptr<engine::Material> material, bool shadows = true) {
  auto* r = o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  r->castShadows = shadows;
  return r;
}

}  // namespace game::template_parts
