#include "game/content/hurricane_template.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/template_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "game/stickmen/humanoid.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

constexpr int kStreaks = 5;
constexpr float kFunnelHeight = 4.2f;  // [Units: m]
constexpr float kFunnelTop = 2.1f;     // [Units: m] radius at the top
constexpr int kTransparentQueue = 3000;

std::shared_ptr<engine::Material> Translucent(const char* name, const engine::Vec4& color) {
  auto m = std::make_shared<engine::Material>(name, engine::ShaderKind::Unlit);
  m->SetColor(color);
  m->renderQueue = kTransparentQueue;
  return m;
}

void Draw(GameObject* o, engine::MeshPtr mesh, std::shared_ptr<engine::Material> material) {
  auto* r = o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  r->castShadows = false;
}

// Dust kicked up round the feet, carried off by the spin.
void AddDust(GameObject* o) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->duration = 1;
  ps->emissionRate = 110;
  ps->startLifetime = {0.5f, 0.9f};
  ps->startSpeed = {2, 4};
  ps->startSize = {0.25f, 0.45f};
  ps->startColor = {0.82f, 0.78f, 0.7f, 0.85f};
  ps->endColor = {0.7f, 0.66f, 0.6f, 0};
  ps->endSizeMultiplier = 2.2f;
  ps->drag = 1.5f;
  ps->shape = ParticleSystem::Shape::Cone;
  ps->shapeAngle = 60;
  ps->shapeRadius = 0.9f;
  ps->blend = ParticleSystem::Blend::Alpha;
}

// An emitter on the funnel's rim that sprays along its circle and up: as the swirl turns the
// sprays wind into a spiral.
void AddRimSpray(engine::Scene& scene, GameObject* root, int i) {
  GameObject* arm = scene.CreateObject("Spray", root);
  const float around = 360.0f * static_cast<float>(i) / kStreaks;
  const float height = 0.5f + 0.8f * static_cast<float>(i);
  const float radius = 0.6f + (kFunnelTop - 0.6f) * height / kFunnelHeight;
  const Vec3 out = engine::QuatFromEuler({0, around, 0}) * engine::vec3::forward;
  arm->transform().SetLocalPosition(out * radius + engine::vec3::up * height);
  // The cone opens around +y: tip it forward along the circle and a little up.
  arm->transform().SetLocalRotation(engine::QuatFromEuler({70, around + 90, 0}));
  auto* ps = arm->AddComponent<ParticleSystem>();
  ps->duration = 1;
  ps->emissionRate = 45;
  ps->startLifetime = {0.35f, 0.6f};
  ps->startSpeed = {5, 7};
  ps->startSize = {0.12f, 0.22f};
  ps->startColor = {1, 1, 1, 0.9f};
  ps->endColor = {0.75f, 0.85f, 1, 0};
  ps->shape = ParticleSystem::Shape::Cone;
  ps->shapeAngle = 12;
  ps->blend = ParticleSystem::Blend::Alpha;
}

GameObject* BuildSwirl(engine::Scene& scene) {
  GameObject* root = scene.CreateObject(Humanoid::HurricaneVisualsTemplateName);
  root->SetTag(Humanoid::HurricaneTag);
  AddDust(root);

  // The funnel: a cone standing on its tip, open to the sky.
  GameObject* funnel = scene.CreateObject("Funnel", root);
  funnel->transform().SetLocalPosition({0, kFunnelHeight / 2, 0});
  funnel->transform().SetLocalRotation(engine::QuatFromEuler({180, 0, 0}));
  Draw(funnel, engine::meshes::Cone(kFunnelTop, kFunnelHeight, 32),
       Translucent("HurricaneFunnel", {0.72f, 0.78f, 0.86f, 0.38f}));

  // Streaks leaning round the funnel: they show the turn that a smooth cone hides.
  auto streak = Translucent("HurricaneStreak", {0.97f, 0.98f, 1, 0.75f});
  for (int i = 0; i < kStreaks; ++i) {
    GameObject* s = scene.CreateObject("Streak", root);
    const float around = 360.0f * static_cast<float>(i) / kStreaks;
    const Vec3 out = engine::QuatFromEuler({0, around, 0}) * engine::vec3::forward;
    s->transform().SetLocalPosition(out * (kFunnelTop * 0.55f) + engine::vec3::up * 2.1f);
    s->transform().SetLocalRotation(engine::QuatFromEuler({0, around, 30}));
    Draw(s, engine::meshes::Box({0.14f, 3.6f, 0.14f}), streak);
    AddRimSpray(scene, root, i);
  }
  return root;
}

}  // namespace

void RegisterHurricaneTemplates(engine::TemplateRegistry& registry) {
  registry.Add(Humanoid::HurricaneVisualsTemplateName, BuildSwirl);
}

}  // namespace game
