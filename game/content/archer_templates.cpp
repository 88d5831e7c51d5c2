/*
 * Builds the archer's arrow and bow out of primitive meshes. The arrow is a template: registration
 * stores a builder, and the object tree comes into being when the registry calls it. The bow skips
 * the registry and is hung straight on a point the caller supplies. Both go through one helper
 * that makes a named child, places it in its parent's space and gives it a mesh and a material.
 */
#include "game/content/archer_templates.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/template_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "game/stickmen/arrow.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

const Vec4 kWood{0.55f, 0.34f, 0.16f, 1};
const Vec4 kString{0.92f, 0.92f, 0.88f, 1};
const Vec4 kArrowHead{0.75f, 0.78f, 0.82f, 1};

std::shared_ptr<engine::Material> Plain(const char* name, const Vec4& color) {
  auto m = std::make_shared<engine::Material>(name);
  m->SetColor(color);
  return m;
}

GameObject* Part(engine::Scene& scene, const char* name, GameObject* parent, engine::MeshPtr mesh,
                 const std::shared_ptr<engine::Material>& material, const Vec3& at,
                 const Vec3& degrees = Vec3(0)) {
  // Position and angles are local, so a part keeps its place when the parent is moved or turned.
  GameObject* o = scene.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalRotation(engine::QuatFromEuler(degrees));
  o->AddComponent<engine::MeshRenderer>(std::move(mesh), material);
  return o;
}

GameObject* BuildArrow(engine::Scene& scene) {
  GameObject* root = scene.CreateObject(kArrowTemplate);
  // Flies along +z; the head leads.
  Part(scene, "Shaft", root, engine::meshes::Box({0.035f, 0.035f, 0.8f}),
       Plain("ArrowShaft", kWood), {0, 0, -0.2f});
  // The quarter turn about x lays the cone along z, so its point faces the flight direction.
  Part(scene, "Head", root, engine::meshes::Cone(0.06f, 0.16f, 8), Plain("ArrowHead", kArrowHead),
       {0, 0, 0.24f}, {90, 0, 0});
  Part(scene, "Fletching", root, engine::meshes::Box({0.14f, 0.01f, 0.14f}),
       Plain("Fletching", kString), {0, 0, -0.55f});
  root->AddComponent<Arrow>();
  return root;
}

}  // namespace

void RegisterArcherTemplates(engine::TemplateRegistry& registry) {
  registry.Add(kArrowTemplate, [](engine::Scene& scene) { return BuildArrow(scene); });
}

// A null `place` yields null and creates nothing in the scene.
GameObject* AddBow(engine::Scene& scene, GameObject* place) {
  if (!place) return nullptr;
  GameObject* bow = scene.CreateObject("Bow", place);
  // Grip and limbs share this one material, so recolouring it changes all three.
  auto wood = Plain("Bow", kWood);
  // Two limbs bent back from the grip, and the string across their tips.
  Part(scene, "Grip", bow, engine::meshes::Box({0.06f, 0.2f, 0.06f}), wood, {0, 0, 0});
  // Half the limb is 0.225, so its tip lands near y = 0.3 + 0.225·cos 25° ≈ 0.50 and z = -0.07 -
  // 0.225·sin 25° ≈ -0.165. The string's z of -0.17 and half length of 0.49 match that; change
  // them together.
  Part(scene, "UpperLimb", bow, engine::meshes::Box({0.045f, 0.45f, 0.045f}), wood,
       {0, 0.3f, -0.07f}, {-25, 0, 0});
  Part(scene, "LowerLimb", bow, engine::meshes::Box({0.045f, 0.45f, 0.045f}), wood,
       {0, -0.3f, -0.07f}, {25, 0, 0});
  Part(scene, "String", bow, engine::meshes::Box({0.012f, 0.98f, 0.012f}),
       Plain("BowString", kString), {0, 0, -0.17f});
  return bow;
}

}  // namespace game
