/*
 * Builds the power-up objects in code and connects them to the manager that uses them. A look
 * starts in BeginLook, which makes the ring and the turning holder, and the kind's builder then
 * hangs its own model on that holder. The sword and club shapes are plain functions, shared by the
 * held weapon and its display look. RegisterPowerUpTemplates files the builders in the registry
 * under their names, and LinkPowerUpTemplates later looks those names up and fills the manager's
 * slots. The names must therefore be registered before the link step runs.
 */
#include "game/content/power_up_templates.h"

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "game/content/template_parts.h"
#include "game/core/layers.h"
#include "game/powerups/power_up.h"
#include "game/powerups/power_up_buff.h"
#include "game/powerups/power_up_manager.h"
#include "game/powerups/power_up_visuals.h"
#include "game/presentation/animation_helper.h"
#include "game/stickmen/humanoid.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;
using engine::Vec4;

// One colour per kind, so that a pickup reads at a glance from the far camera.
constexpr Vec4 kGrowGreen{0.25f, 0.9f, 0.3f, 1};
constexpr Vec4 kClonesViolet{0.7f, 0.4f, 1.0f, 1};
constexpr Vec4 kWeaponGold{1.0f, 0.78f, 0.15f, 1};
constexpr Vec4 kBombRed{1.0f, 0.3f, 0.2f, 1};
constexpr Vec4 kSteel{0.82f, 0.85f, 0.9f, 1};
constexpr Vec4 kWood{0.55f, 0.33f, 0.16f, 1};
constexpr Vec4 kDarkWood{0.38f, 0.22f, 0.1f, 1};

using template_parts::Lit;

// Makes a new unlit material on each call, so the colour shows at full strength whatever the
// scene's lights do.
std::shared_ptr<engine::Material> Glow(const std::string& name, const Vec4& color) {
  auto m = std::make_shared<engine::Material>(name, engine::ShaderKind::Unlit);
  m->SetColor(color);
  return m;
}

using template_parts::Child;
using template_parts::Show;

// Adds a looping drift of additive sparks that fade from `color` to clear white. The slightly
// negative gravity makes them float upwards. The system is returned so that a caller can narrow or
// widen it afterwards, as BombLook does for its fuse.
ParticleSystem* Sparkles(GameObject* o, const Vec4& color, float rate) {
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->emissionRate = rate;
  ps->startSpeed = {0.4f, 1.2f};
  ps->startSize = {0.08f, 0.18f};
  ps->startLifetime = {0.6f, 1.1f};
  ps->startColor = {color.x, color.y, color.z, 1};
  ps->endColor = {1, 1, 1, 0};
  ps->gravityModifier = -0.05f;
  ps->shape = ParticleSystem::Shape::Cone;
  ps->shapeAngle = 15;
  ps->shapeRadius = 0.7f;
  ps->blend = ParticleSystem::Blend::Additive;
  return ps;
}

// The parts every look shares: a glowing ring on the ground (gone at once when caught) and a
// turning holder for the kind's model.
struct Look {
  // The object a look's builder returns as the template; the ring and the holder hang below it.
  GameObject* root;
  PowerUpVisuals* visuals;
  // Sits 1.3 above the root and is already scaled by 1.4, so positions and sizes given to its
  // children are multiplied by that.
  GameObject* holder;
};

// Sets up the common parts and hands PowerUpVisuals its references. `name` becomes the root's name
// and also the start of the ring material's name.
Look BeginLook(engine::Scene& scene, const char* name, const Vec4& color) {
  GameObject* root = scene.CreateObject(name);
  auto* visuals = root->AddComponent<PowerUpVisuals>();
  GameObject* ring = Child(scene, "Ring", root, {0, 0.04f, 0});
  Show(ring, engine::meshes::Cylinder(1.0f, 0.06f, 28), Glow(std::string(name) + " Ring", color),
       false);
  // Hung on the ring rather than the root, so the sparkles leave together with the ring.
  Sparkles(Child(scene, "Sparkles", ring, Vec3(0), {0, 0, 0}), color, 14);
  GameObject* holder = Child(scene, "Model", root, {0, 1.3f, 0});
  holder->transform().SetLocalScale(Vec3(1.4f));  // read from the far end of the arena
  visuals->destoryOnDisappear = ring;
  // The ring and the model are listed one by one; a part hung straight on the root, such as the
  // clones' label, has to be added to this list by its builder.
  visuals->scaleShiftObject = {ring, holder};
  visuals->spinObject = holder;
  return {root, visuals, holder};
}

// An upward arrow made of a shaft and a cone, with a second cone to the side. All three share one
// material.
GameObject* GrowLook(engine::Scene& scene) {
  Look l = BeginLook(scene, kGrowLookTemplate, kGrowGreen);
  auto green = Lit("Grow Arrow", kGrowGreen, 0.03f);
  Show(Child(scene, "Shaft", l.holder, {0, -0.25f, 0}), engine::meshes::Cylinder(0.2f, 0.7f, 16),
       green);
  Show(Child(scene, "Head", l.holder, {0, 0.35f, 0}), engine::meshes::Cone(0.5f, 0.6f, 20), green);
  // A second, smaller arrow beside it: "bigger", not "up".
  Show(Child(scene, "Small", l.holder, {0.55f, -0.35f, 0}), engine::meshes::Cone(0.22f, 0.3f, 12),
       green);
  return l.root;
}

GameObject* ClonesLook(engine::Scene& scene) {
  Look l = BeginLook(scene, kClonesLookTemplate, kClonesViolet);
  auto violet = Lit("Clone Figure", kClonesViolet, 0.03f);
  // The middle figure is picked out by comparing x with 0, which is exact here because the value
  // is a literal and not computed.
  const float xs[] = {-0.45f, 0, 0.45f};
  for (float x : xs) {
    // The outer two figures are 0.8 of the middle one. Heights are scaled along with the sizes, so
    // an outer head sits at 0.24 instead of 0.3 and still meets its body.
    const float s = x == 0 ? 1.0f : 0.8f;
    Show(Child(scene, "Body", l.holder, {x, -0.2f * s, 0}),
         engine::meshes::Capsule(0.13f * s, 0.7f * s, 10, 2), violet);
    Show(Child(scene, "Head", l.holder, {x, 0.3f * s, 0}), engine::meshes::Sphere(0.15f * s, 12, 8),
         violet);
  }
  // The label belongs to the root, not to the holder, so it does not turn with the figures. Its
  // string is not set here; the visuals component gets the pointer to it.
  GameObject* label = Child(scene, "Count", l.root, {0, 2.2f, 0});
  auto* text = label->AddComponent<engine::TextMesh>();
  text->characterSize = 0.9f;
  text->color = {1, 1, 1, 1};
  text->outlineColor = {0.3f, 0.1f, 0.5f, 1};
  text->outlineWidth = 0.12f;
  text->faceCamera = true;
  l.visuals->text = text;
  // Being outside the holder, the label would miss the scaling the holder gets, so it joins the
  // list on its own.
  l.visuals->scaleShiftObject.emplace_back(label);
  return l.root;
}

GameObject* BombLook(engine::Scene& scene) {
  Look l = BeginLook(scene, kBombLookTemplate, kBombRed);
  Show(Child(scene, "Shell", l.holder), engine::meshes::Sphere(0.5f, 18, 12),
       Lit("Bomb Look Shell", {0.12f, 0.12f, 0.14f, 1}, 0.03f));
  Show(Child(scene, "Fuse", l.holder, {0, 0.58f, 0}), engine::meshes::Cylinder(0.08f, 0.22f, 8),
       Lit("Bomb Look Fuse", {0.75f, 0.65f, 0.45f, 1}, 0));
  // Reuses the sparkle settings at a higher rate, then overrides the shape: a tiny source with a
  // wide cone looks like a burning fuse tip instead of a drift over the whole ring.
  auto* spark = Sparkles(Child(scene, "Spark", l.holder, {0, 0.72f, 0}), {1, 0.8f, 0.3f, 1}, 40);
  spark->shapeRadius = 0.05f;
  spark->shapeAngle = 60;
  return l.root;
}

// The weapons are built along +z from the grip at the origin: held in the fist, the blade
// points ahead of the stickman.
void SwordModel(engine::Scene& scene, GameObject* root) {
  // The grip is 0.22 long and centred at z -0.05, so it runs from -0.16 to 0.06 and the origin,
  // where the fist is, lies inside it. Moving these offsets shifts the sword in the hand.
  Show(Child(scene, "Grip", root, {0, 0, -0.05f}), engine::meshes::Box({0.07f, 0.07f, 0.22f}),
       Lit("Sword Grip", kDarkWood));
  Show(Child(scene, "Guard", root, {0, 0, 0.08f}), engine::meshes::Box({0.34f, 0.07f, 0.06f}),
       Lit("Sword Guard", kWeaponGold));
  Show(Child(scene, "Blade", root, {0, 0, 0.55f}), engine::meshes::Box({0.14f, 0.05f, 0.86f}),
       Lit("Sword Blade", kSteel));
}

// Cylinders and capsules stand along y, so both parts are turned 90 degrees about x to lie along z
// like the sword.
void ClubModel(engine::Scene& scene, GameObject* root) {
  Show(Child(scene, "Handle", root, {0, 0, 0.2f}, {90, 0, 0}),
       engine::meshes::Cylinder(0.05f, 0.55f, 10), Lit("Club Handle", kDarkWood));
  Show(Child(scene, "Head", root, {0, 0, 0.62f}, {90, 0, 0}),
       engine::meshes::Capsule(0.15f, 0.5f, 12, 3), Lit("Club Head", kWood));
}

// The held weapon: the bare model at its own size, with no ring, holder or visuals component.
GameObject* Weapon(engine::Scene& scene, const char* name,
                   void (*model)(engine::Scene&, GameObject*)) {
  GameObject* root = scene.CreateObject(name);
  model(scene, root);
  return root;
}

// The same model function as the held weapon's, so a change to the shape shows in both.
GameObject* WeaponLook(engine::Scene& scene, const char* name,
                       void (*model)(engine::Scene&, GameObject*)) {
  Look l = BeginLook(scene, name, kWeaponGold);
  // Upright and three times the held size, so it reads from the far end of the arena.
  GameObject* shown = Child(scene, "Weapon", l.holder, {0, -0.9f, 0}, {-90, 0, 0});
  // 2.2 here times the holder's 1.4 gives about 3.1. The sword spans z -0.16 to 0.98, which
  // becomes -0.35 to 2.16 at this scale; the -0.9 offset then puts it between about -1.25 and
  // 1.26, centred on the holder.
  shown->transform().SetLocalScale(Vec3(2.2f));
  model(scene, shown);
  return l.root;
}

// The catchable body without any look of its own. The trigger is a separate child so that it can
// be switched on and off while the root and its PowerUp stay active.
GameObject* Pickup(engine::Scene& scene) {
  GameObject* root = scene.CreateObject(kPowerUpPickupTemplate);
  auto* p = root->AddComponent<PowerUp>();
  GameObject* trigger = Child(scene, "Trigger", root);
  trigger->SetLayer(Layers::Default);
  auto* c = trigger->AddComponent<engine::SphereCollider>();
  c->isTrigger = true;
  c->radius = 1.1f;
  c->center = {0, 0.9f, 0};
  // The two point at each other: the trigger knows which PowerUp to tell, and the PowerUp knows
  // which object to switch.
  trigger->AddComponent<PowerUpTrigger>()->powerUp = p;
  trigger->SetActive(false);  // catchable once the look has appeared
  p->colliderObject = trigger;
  return root;
}

// The flash: a point light, a glowing ball and one burst of sparks, with the light and the ball
// driven by PowerUpBuff.
GameObject* Buff(engine::Scene& scene) {
  GameObject* root = scene.CreateObject(kPowerUpBuffTemplate);
  GameObject* light = Child(scene, "Light", root, {0, 1.2f, 0});
  auto* l = light->AddComponent<engine::Light>();
  l->type = engine::LightType::Point;
  l->color = {1, 0.95f, 0.7f, 1};
  l->range = 6;
  // Starts dark, matching the curve below, which begins at 0.
  l->intensity = 0;
  GameObject* glow = Child(scene, "Glow", root, {0, 1.0f, 0});
  Show(Child(scene, "Core", glow), engine::meshes::Sphere(0.6f, 14, 10),
       Glow("Buff Glow", {1, 1, 0.75f, 1}), false);
  auto* burst = root->AddComponent<ParticleSystem>();
  burst->looping = false;
  burst->duration = 0.8f;
  burst->emissionRate = 0;
  // With the steady rate at 0, this single burst of 30 at time 0 is all that is emitted.
  burst->bursts = {{0, 30}};
  burst->startSpeed = {1.5f, 4};
  burst->startSize = {0.12f, 0.3f};
  burst->startLifetime = {0.4f, 0.8f};
  burst->startColor = {1, 1, 0.7f, 1};
  burst->endColor = {1, 0.7f, 0.2f, 0};
  burst->drag = 3;
  burst->shape = ParticleSystem::Shape::Cone;
  burst->shapeAngle = 50;
  burst->shapeRadius = 0.4f;
  burst->blend = ParticleSystem::Blend::Additive;
  auto* buff = root->AddComponent<PowerUpBuff>();
  buff->lightComp = l;
  buff->glow = glow;
  // The curve's keys are time, value and the two tangents: full at 0.12, down to 0.35 by 0.5 and
  // back to 0 at 1, so the light does not cut off abruptly.
  buff->glowMaxScale = 1.4f;
  // A quick bright rise, then a slow fade.
  buff->lightCurve = engine::AnimationCurve(
      {{0, 0, 0, 0}, {0.12f, 1, 0, 0}, {0.5f, 0.35f, -1.2f, -1.2f}, {1, 0, 0, 0}});
  return root;
}

GameObject* ReviveSmall(engine::Scene& scene) {
  GameObject* root = scene.CreateObject(kReviveSmallTemplate);
  auto* ps = root->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 1;
  ps->emissionRate = 0;
  ps->bursts = {{0, 24}};
  ps->startSpeed = {1, 3};
  ps->startSize = {0.15f, 0.3f};
  ps->startLifetime = {0.5f, 1};
  ps->startColor = {0.5f, 1, 0.6f, 1};
  ps->endColor = {1, 1, 1, 0};
  ps->gravityModifier = -0.2f;
  ps->shape = ParticleSystem::Shape::Cone;
  ps->shapeAngle = 30;
  ps->shapeRadius = 0.5f;
  ps->blend = ParticleSystem::Blend::Additive;
  auto* anim = root->AddComponent<AnimationHelper>();
  anim->activateOnEnable = true;
  anim->destroyByTimer = true;
  // Longer than the longest particle life of 1 second, so nothing is cut off while still visible.
  anim->destroyTimer = 1.5f;
  return root;
}

}  // namespace

// The weapon builders take extra arguments, so they are wrapped in lambdas that need only the
// scene. Each key is also the name its builder gives the root object.
void RegisterPowerUpTemplates(engine::TemplateRegistry& registry) {
  registry.Add(kPowerUpPickupTemplate, Pickup);
  registry.Add(kPowerUpBuffTemplate, Buff);
  registry.Add(kGrowLookTemplate, GrowLook);
  registry.Add(kClonesLookTemplate, ClonesLook);
  registry.Add(kBombLookTemplate, BombLook);
  registry.Add(kSwordTemplate,
               [](engine::Scene& s) { return Weapon(s, kSwordTemplate, SwordModel); });
  registry.Add(kClubTemplate, [](engine::Scene& s) { return Weapon(s, kClubTemplate, ClubModel); });
  registry.Add(kSwordLookTemplate,
               [](engine::Scene& s) { return WeaponLook(s, kSwordLookTemplate, SwordModel); });
  registry.Add(kClubLookTemplate,
               [](engine::Scene& s) { return WeaponLook(s, kClubLookTemplate, ClubModel); });
  registry.Add(kReviveSmallTemplate, ReviveSmall);
}

// Fills the manager's template slots by name. A new kind needs a builder, a registration and a
// slot here.
void LinkPowerUpTemplates(const engine::TemplateRegistry& registry, PowerUpManager& manager) {
  manager.PowerUpGeneral = registry.Find(kPowerUpPickupTemplate);
  manager.buffTemplate = registry.Find(kPowerUpBuffTemplate);
  manager.sizeMultPUVisuals = registry.Find(kGrowLookTemplate);
  manager.clonePUVisuals = registry.Find(kClonesLookTemplate);
  manager.bombPUVisuals = registry.Find(kBombLookTemplate);
  // Both weapon lists run sword, then club. Keep them in the same order, so that one index means
  // the same weapon in the hand and on display.
  manager.WeaponsForStickman = {registry.Find(kSwordTemplate), registry.Find(kClubTemplate)};
  manager.WeaponsDemonstration = {registry.Find(kSwordLookTemplate),
                                  registry.Find(kClubLookTemplate)};
  // The carried bomb is the props' template, which the stickman's AttachBomb finds by name.
  manager.bombForStickman = registry.Find(Humanoid::BombTemplateName);
  manager.ResurrectionSmallVFX = registry.Find(kReviveSmallTemplate);
  manager.allPowerUpsList = {PowerUpsType::SizeMult, PowerUpsType::Clones, PowerUpsType::Weapon,
                             PowerUpsType::Bomb};
}

}  // namespace game
