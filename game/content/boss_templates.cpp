#include "game/content/boss_templates.h"

#include <algorithm>
#include <memory>

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/template_registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "game/content/stickman_template.h"
#include "game/core/game_data.h"
#include "game/props/food.h"
#include "game/stickmen/humanoid.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

const Vec4 kGold{1, 0.78f, 0.2f, 1};
const Vec4 kWood{0.45f, 0.28f, 0.14f, 1};
// From the food point in front of the chest to the middle of the back. [Units: m, unscaled]
const Vec3 kFoodOnBack{0, 0.25f, -1.05f};

std::shared_ptr<engine::Material> Plain(const char* name, const Vec4& color) {
  auto m = std::make_shared<engine::Material>(name);
  m->SetColor(color);
  m->SetFloat("_Outline", 0.02f);
  return m;
}

GameObject* Prop(engine::Scene& scene, const char* name, GameObject* parent, engine::MeshPtr mesh,
                 const Vec4& color, const Vec3& at, const Vec3& euler = Vec3(0)) {
  GameObject* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles(euler);
  o->AddComponent<engine::MeshRenderer>(std::move(mesh), Plain(name, color));
  return o;
}

// Every bone of the boss takes its contacts: a flyer meets a bone, never the standing body, so
// the bones carry the team's tag (the head keeps its own for the headshot).
void TagBones(GameObject& o) {
  if (o.GetComponent<engine::Rigidbody>() && !o.CompareTag(GameData::HeadTag))
    o.SetTag(GameData::OpponentTag);
  for (GameObject* child : o.children()) TagBones(*child);
}

// The boss carries its food like a trophy: still, untouchable, until it is handed back.
void HoldFood(engine::Scene& scene, Humanoid& boss, const engine::Template* food, float scale) {
  GameObject* place = boss.placeForFoodTransform.get();
  if (!food || !place) return;
  GameObject* item = food->build(scene);
  if (!item) return;
  // On its back, at a plain item's size, so it neither hides the boss nor dwarfs it.
  item->SetParent(place, false);
  item->transform().SetLocalPosition(kFoodOnBack);
  item->transform().SetLocalScale(Vec3(1.0f / std::max(1.0f, scale)));
  if (auto* body = item->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  Food* f = item->GetComponent<Food>();
  if (!f) return;
  if (GameObject* colliders = f->colliderObject.get()) colliders->SetActive(false);
  f->IsAttached = true;
  f->AttachedToHumanoid = &boss.gameObject();
  boss.AttachedFood = f;
}

GameObject* BuildBoss(engine::Scene& scene, const BossLook& look,
                      const std::shared_ptr<const engine::AnimatorController>& controller,
                      const engine::Template& body, const engine::Template* food) {
  GameObject* root = body.build(scene);
  auto* h = root ? root->GetComponent<Humanoid>() : nullptr;
  if (!h) return root;
  root->SetName(look.name);
  root->transform().SetLocalScale(Vec3(look.scale));
  h->isBoss = true;
  h->isFriend = false;
  h->baseHitPower = look.baseHitPower;
  h->regularSpeed = look.speed;
  h->fightAnimIndexMin = look.fightIndexMin;
  h->fightAnimIndexMax = look.fightIndexMax;
  if (engine::Animator* a = h->animator.get()) a->SetController(controller);
  if (engine::MeshRenderer* trunk = h->bodyRenderer.get(); trunk && trunk->material)
    trunk->material->SetColor(look.color);
  TagBones(*root);
  if (look.hasHat) {
    if (GameObject* place = h->placeForHatTransform.get()) {
      GameObject* hat = Prop(scene, "Hat", place, engine::meshes::Cylinder(0.26f, 0.12f, 16), kGold,
                             {0, -0.02f, 0});
      Prop(scene, "Spike", hat, engine::meshes::Cone(0.12f, 0.3f, 12), kGold, {0, 0.06f, 0});
    }
  }
  if (look.hasClub) {
    if (GameObject* place = h->placeForWeaponTransform.get()) {
      Prop(scene, "Club", place, engine::meshes::Capsule(0.11f, 1.1f, 10, 3), kWood,
           {0, -0.35f, 0.1f}, {90, 0, 0});
    }
  }
  HoldFood(scene, *h, food, look.scale);
  return root;
}

}  // namespace

std::vector<BossLook> ShippedBosses() {
  BossLook brute;
  brute.name = "Brute";
  brute.scale = 2.3f;
  brute.color = {0.55f, 0.16f, 0.12f, 1};
  brute.hasClub = true;
  brute.baseHitPower = 14;
  brute.speed = 3;
  // Mostly the club: swings, now and then a stomp.
  brute.fightIndexMin = 0;
  brute.fightIndexMax = 2;
  BossLook quake;
  quake.name = "Quake";
  quake.scale = 1.9f;
  quake.color = {0.42f, 0.2f, 0.62f, 1};
  quake.hasHat = true;
  quake.baseHitPower = 9;
  quake.speed = 5;
  // Stomps only: it hurts everyone near it, a little.
  quake.fightIndexMin = 1;
  quake.fightIndexMax = 1;
  return {brute, quake};
}

std::vector<std::string> RegisterBossTemplates(engine::TemplateRegistry& registry,
                                               const std::filesystem::path& animationFolder,
                                               const std::string& foodTemplate) {
  engine::AnimationLibrary library(animationFolder.string());
  auto controller = library.Controller("Boss");
  const engine::Template* body = registry.Find(kOpponentStickmanTemplate);
  if (!controller || !body) {
    engine::LogOnce(engine::LogLevel::Error, "boss-templates",
                    "no boss controller in " + animationFolder.string() +
                        " or no opponent stickman template: no boss templates");
    return {};
  }
  const engine::Template* food = foodTemplate.empty() ? nullptr : registry.Find(foodTemplate);
  std::vector<std::string> names;
  for (const BossLook& look : ShippedBosses()) {
    // The registry keeps its templates in place, so the links stay good.
    registry.Add(look.name, [look, controller, body, food](engine::Scene& scene) {
      return BuildBoss(scene, look, controller, *body, food);
    });
    names.push_back(look.name);
  }
  return names;
}

}  // namespace game
