#include "game/content/trajectory_templates.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "game/presentation/pop_up_on_init.h"
#include "game/slingshot/trajectory_mark_super_hit_gain.h"
#include "game/slingshot/trajectory_prediction.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kDotRadius = 0.14f;  // [Units: m]
constexpr float kDiscRadius = 0.7f;  // [Units: m] the mark's disc on the floor
constexpr float kAimOuter = 0.62f;   // [Units: m] the aim ring, at its normal scale
constexpr float kAimInner = 0.46f;
constexpr float kAimHeight = 0.03f;  // [Units: m] above the disc, so the two never fight
const Vec4 kDotColor{1, 1, 1, 1};
const Vec4 kDiscColor{1, 1, 1, 0.5f};
const Vec4 kAimColor{1, 1, 1, 1};
const Vec4 kAimChargedColor{1, 0.25f, 0.15f, 1};

std::shared_ptr<engine::Material> Unlit(const char* name, const Vec4& color) {
  auto m = std::make_shared<engine::Material>(name, engine::ShaderKind::Unlit);
  m->SetColor(color);
  return m;
}

// A flat ring in the xz plane, seen from above and below (the camera may look from either side
// of a ramp). Gaps cut it into `ticks` arcs, so its spin shows.
engine::MeshPtr AimRing(float inner, float outer, int ticks) {
  auto m = std::make_shared<engine::Mesh>();
  m->name = "AimRing";
  constexpr int kPerTick = 6;
  constexpr float kPi = 3.14159265f;
  const float span = 2 * kPi / static_cast<float>(ticks);
  for (int t = 0; t < ticks; ++t) {
    const float a0 = span * static_cast<float>(t);
    const float arc = span * 0.7f;  // the rest of each span is the gap
    const auto base = static_cast<std::uint32_t>(m->positions.size());
    for (int i = 0; i <= kPerTick; ++i) {
      const float a = a0 + arc * static_cast<float>(i) / kPerTick;
      const Vec3 dir(std::cos(a), 0, std::sin(a));
      m->positions.push_back(dir * inner);
      m->positions.push_back(dir * outer);
      m->normals.push_back(engine::vec3::up);
      m->normals.push_back(engine::vec3::up);
    }
    for (std::uint32_t i = 0; i < kPerTick; ++i) {
      const std::uint32_t a = base + 2 * i, b = a + 1, c = a + 2, d = a + 3;
      // Both windings: one face per side.
      m->indices.insert(m->indices.end(), {a, b, c, c, b, d, a, c, b, c, d, b});
    }
  }
  return m;
}

GameObject* Renderer(engine::Scene& scene, const char* name, GameObject* parent,
                     engine::MeshPtr mesh, std::shared_ptr<engine::Material> material,
                     bool shadow) {
  GameObject* o = scene.CreateObject(name, parent);
  auto* r = o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  r->castShadows = shadow;
  return o;
}

}  // namespace

GameObject* BuildTrajectoryPoint(engine::Scene& scene) {
  // One mesh and material for every dot; the first two dots get their own fading copies.
  static const engine::MeshPtr mesh = engine::meshes::Sphere(kDotRadius, 12, 8);
  static const std::shared_ptr<engine::Material> material = Unlit("TrajectoryPoint", kDotColor);
  GameObject* dot = scene.CreateObject(ObjectTrajectoryPrediction::kPointTemplate);
  dot->AddComponent<engine::MeshRenderer>(mesh, material)->castShadows = false;
  auto* pop = dot->AddComponent<PopUpOnInit>();
  pop->popScaleModifier = 1.4f;
  return dot;
}

GameObject* BuildTrajectoryMark(engine::Scene& scene) {
  GameObject* mark = scene.CreateObject(ObjectTrajectoryPrediction::kMarkTemplate);
  auto* pop = mark->AddComponent<PopUpOnInit>();
  pop->popScaleModifier = 1.3f;

  Renderer(scene, "Disc", mark, engine::meshes::Cylinder(kDiscRadius, 0.02f, 32),
           Unlit("TrajectoryMarkDisc", kDiscColor), false);

  GameObject* sparks = scene.CreateObject("Sparks", mark);
  auto* ps = sparks->AddComponent<engine::ParticleSystem>();
  ps->emissionRate = 8;
  ps->startLifetime = {0.5f, 0.8f};
  ps->startSpeed = {0.4f, 0.9f};
  ps->startSize = {0.05f, 0.1f};
  ps->startColor = {1, 1, 1, 0.9f};
  ps->endColor = {1, 1, 1, 0};
  ps->endSizeMultiplier = 0.3f;
  ps->shape = engine::ParticleSystem::Shape::Cone;
  ps->shapeAngle = 15;
  ps->shapeRadius = kDiscRadius * 0.8f;
  ps->maxParticles = 24;

  GameObject* aim = scene.CreateObject("Aim", mark);
  aim->transform().SetLocalPosition({0, kAimHeight, 0});
  // Each mark colours its own aim.
  GameObject* sprite = Renderer(scene, "AimSprite", aim, AimRing(kAimInner, kAimOuter, 4),
                                Unlit("TrajectoryMarkAim", kAimColor), false);
  auto* gain = mark->AddComponent<TrajectoryMarkSuperHitGain>();
  gain->aimParent = aim;
  gain->aimSprite = sprite->GetComponent<engine::MeshRenderer>();
  gain->aimStartColor = kAimColor;
  gain->aimTargetColor = kAimChargedColor;
  return mark;
}

void RegisterTrajectoryTemplates(engine::TemplateRegistry& registry) {
  registry.Add(ObjectTrajectoryPrediction::kPointTemplate,
               [](engine::Scene& s) { return BuildTrajectoryPoint(s); });
  registry.Add(ObjectTrajectoryPrediction::kMarkTemplate,
               [](engine::Scene& s) { return BuildTrajectoryMark(s); });
}

void SetUpTrajectoryLook(ObjectTrajectoryPrediction& preview) {
  preview.transparentPointMaterial = Unlit("TrajectoryPointFade", {1, 1, 1, 0.5f});
}

}  // namespace game
