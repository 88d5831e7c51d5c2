/*
 * Builds two one-shot spark effects, registers them as templates and hands them to the upgrade
 * tab. Both templates go through Sparks and differ only in name and colours. Registration has to
 * come before linking, because linking looks the templates up by the names they were registered
 * under.
 */
#include "game/content/upgrade_effects.h"

#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "game/presentation/animation_helper.h"
#include "game/ui/ui_upgrade_tab.h"

namespace game {

namespace {

using engine::ParticleSystem;
using engine::Vec4;

// A ring of sparks rising up the body; the tab turns it so its cone points up.
engine::GameObject* Sparks(engine::Scene& scene, const char* name, const Vec4& from,
                           const Vec4& to) {
  engine::GameObject* root = scene.CreateObject(name);
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.6f;
  // With a zero rate, the burst of 30 at time 0 is the sole source of sparks.
  ps->emissionRate = 0;
  ps->bursts = {{0, 30}};
  ps->startSpeed = {1.5f, 3.5f};
  ps->startSize = {0.16f, 0.32f};
  ps->startLifetime = {0.5f, 0.9f};
  ps->startColor = from;
  ps->endColor = to;
  ps->shape = ParticleSystem::Shape::Cone;
  ps->shapeAngle = 15;
  ps->shapeRadius = 0.45f;
  ps->drag = 2;
  auto* anim = root->AddComponent<AnimationHelper>();
  anim->activateOnEnable = true;
  anim->destroyByTimer = true;
  // The burst fires at 0 and a spark lives at most 0.9 s, so 1.2 s outlasts the last one.
  anim->destroyTimer = 1.2f;
  return root;
}

}  // namespace

void RegisterUpgradeEffects(engine::TemplateRegistry& registry) {
  registry.Add(kAttackUpgradeVfxTemplate, [](engine::Scene& scene) {
    return Sparks(scene, kAttackUpgradeVfxTemplate, {1, 0.55f, 0.1f, 1}, {0.95f, 0.15f, 0.05f, 0});
  });
  registry.Add(kHealthUpgradeVfxTemplate, [](engine::Scene& scene) {
    return Sparks(scene, kHealthUpgradeVfxTemplate, {0.2f, 0.9f, 0.3f, 1}, {0.05f, 0.6f, 0.2f, 0});
  });
}

void LinkUpgradeEffects(engine::TemplateRegistry& registry, UI_UpgradeTab* tab) {
  if (!tab) return;
  tab->AttackUpgradeVfx = registry.Find(kAttackUpgradeVfxTemplate);
  tab->HealthUpgradeVfx = registry.Find(kHealthUpgradeVfxTemplate);
}

}  // namespace game
