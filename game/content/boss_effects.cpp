#include "game/content/boss_effects.h"

#include "engine/core/scene.h"
#include "engine/core/template_registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

// A one-off burst that plays as it is made.
ParticleSystem* Burst(GameObject* o, int count) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->duration = 1;
  ps->looping = false;
  ps->emissionRate = 0;
  ps->bursts = {{0.0f, count}};
  ps->blend = ParticleSystem::Blend::Additive;
  ps->shape = ParticleSystem::Shape::Cone;
  return ps;
}

// A fan of streaks in front of the boss, along its facing (+z of the effect).
GameObject* BuildSwingTrail(engine::Scene& scene) {
  GameObject* root = scene.CreateObject(kBossSwingTrailTemplate);
  GameObject* fan = scene.CreateObject("Fan", root);
  fan->transform().SetLocalPosition({0, 1.6f, 1.2f});
  fan->transform().SetLocalEulerAngles({90, 0, 0});  // the cone's axis to the front
  ParticleSystem* ps = Burst(fan, 70);
  ps->shapeAngle = 70;
  ps->shapeRadius = 0.6f;
  ps->startLifetime = {0.25f, 0.45f};
  ps->startSpeed = {7, 11};
  ps->startSize = {0.12f, 0.26f};
  ps->startColor = {1, 0.95f, 0.8f, 1};
  ps->endColor = {1, 0.5f, 0.2f, 0};
  ps->drag = 3;
  return root;
}

// A ring of dust running out over the ground. The effect is made lying (turned -90 degrees about
// x), so its ring is turned back up here.
GameObject* BuildStompRing(engine::Scene& scene) {
  GameObject* root = scene.CreateObject(kBossStompRingTemplate);
  GameObject* ring = scene.CreateObject("Ring", root);
  ring->transform().SetLocalEulerAngles({90, 0, 0});
  ParticleSystem* ps = Burst(ring, 160);
  ps->shapeAngle = 88;  // nearly flat: the dust runs along the floor
  ps->shapeRadius = 0.8f;
  ps->startLifetime = {0.45f, 0.6f};
  ps->startSpeed = {11, 14};
  ps->startSize = {0.25f, 0.45f};
  ps->startColor = {1, 0.85f, 0.55f, 0.9f};
  ps->endColor = {0.8f, 0.6f, 0.4f, 0};
  ps->endSizeMultiplier = 2;
  ps->drag = 2;
  ps->blend = ParticleSystem::Blend::Alpha;
  return root;
}

GameObject* BuildFinalText(engine::Scene& scene) {
  GameObject* root = scene.CreateObject(kBossFinalTextTemplate);
  auto* text = root->AddComponent<engine::TextMesh>();
  text->characterSize = 2.2f;
  text->color = {1, 0.92f, 0.45f, 1};
  text->outlineColor = {0.35f, 0.12f, 0.05f, 1};
  text->outlineWidth = 0.08f;
  text->faceCamera = true;
  return root;
}

GameObject* BuildFireworks(engine::Scene& scene) {
  GameObject* root = scene.CreateObject(kBossFireworksTemplate);
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->duration = 1.2f;
  ps->looping = true;
  ps->emissionRate = 0;
  ps->bursts = {{0.0f, 50}, {0.4f, 50}, {0.8f, 50}};
  ps->startLifetime = {0.9f, 1.5f};
  ps->startSpeed = {8, 12};
  ps->startSize = {0.18f, 0.34f};
  ps->startColor = {1, 0.8f, 0.3f, 1};
  ps->endColor = {0.6f, 0.3f, 1, 0};
  ps->gravityModifier = 0.6f;
  ps->drag = 0.8f;
  ps->shape = ParticleSystem::Shape::Cone;
  ps->shapeAngle = 35;
  ps->blend = ParticleSystem::Blend::Additive;
  return root;
}

}  // namespace

void RegisterBossEffectTemplates(engine::TemplateRegistry& registry) {
  registry.Add(kBossSwingTrailTemplate, BuildSwingTrail);
  registry.Add(kBossStompRingTemplate, BuildStompRing);
  registry.Add(kBossFinalTextTemplate, BuildFinalText);
  registry.Add(kBossFireworksTemplate, BuildFireworks);
}

}  // namespace game
