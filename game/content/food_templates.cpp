/*
 * Turns the food files into templates that can be spawned during a level. Loading and building are
 * separate steps that meet in FoodDescription: the loader parses and checks a file, and the
 * builder trusts the values it is given. Collision and drawing go on separate children and are
 * each chosen by the same shape string, so a new shape needs a branch in both helpers as well as a
 * place in the loader's check. Meshes are shared by key, and the key has to hold each size that is
 * baked into the mesh.
 */
#include "game/content/food_templates.h"

#include <algorithm>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/atomic_file.h"
#include "engine/render/renderers.h"
#include "game/content/navigation_grain.h"
#include "game/content/template_folder.h"
#include "game/content/template_parts.h"
#include "game/core/game_data.h"
#include "game/core/layers.h"
#include "game/props/food.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec3;

// Food wears a thicker outline than the props.
std::shared_ptr<engine::Material> Lit(const std::string& name, const engine::Vec4& color) {
  return template_parts::Lit(name, color, 0.03f);
}

GameObject* MeshChild(engine::Scene& scene, const char* name, GameObject* parent,
                      engine::MeshPtr mesh, std::shared_ptr<engine::Material> material) {
  GameObject* o = scene.CreateObject(name, parent);
  o->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

// The collision shape; returns the obstacle's footprint.
void AddShape(GameObject* colliders, engine::NavMeshObstacle* obstacle, const FoodDescription& f) {
  const Vec3 s = f.size;
  if (f.shape == "sphere") {
    // The collider stays a true ball round the longest side, while the mesh is stretched per axis:
    // a size of 1 x 0.8 x 1 collides with radius 0.5 although it is drawn only 0.8 high.
    colliders->AddComponent<engine::SphereCollider>()->radius = std::max({s.x, s.y, s.z}) / 2;
  } else if (f.shape == "capsule") {
    auto* c = colliders->AddComponent<engine::CapsuleCollider>();
    c->direction = 0;
    c->radius = std::max(s.y, s.z) / 2;
    c->height = s.x;
  } else {  // box, cylinder
    colliders->AddComponent<engine::BoxCollider>()->size = s;
  }
  // The surface is cut wider than the footprint by the agents' radius; a footprint smaller than
  // the item lets a stickman that stops at the cut still touch the item and pick it up.
  obstacle->shape = engine::NavMeshObstacle::Shape::Box;
  // For an item 1 m wide the footprint reaches 0.3 m from the middle, and the 0.35 m agent radius
  // set in BuildGameScene moves the cut to 0.65 m. The stickman's middle stops there, so his side
  // reaches in to 0.3 m, past the item's face at 0.5 m.
  obstacle->size = s * 0.6f;
  // A loose item is pushed, kicked and rolled about all the time, and every new cut rebuilds a
  // tile: it is cut anew once its outline has shifted by a cell of the surface, not by less.
  obstacle->moveThreshold = kNavigationCellSize;
}

// Draws the item in its main colour with one accent part or set of parts. Accents are children of
// the mesh object, so they inherit its scale and rotation.
void AddLook(engine::Scene& scene, GameObject* mesh, const FoodDescription& f) {
  using template_parts::MeshKey;
  using template_parts::SharedMesh;
  auto body = Lit(f.name, f.color);
  auto accent = Lit(f.name + "_accent", f.accentColor);
  const Vec3 s = f.size;
  // Food is spawned all through a level: each shape of each size is built once.
  if (f.shape == "sphere") {
    mesh->AddComponent<engine::MeshRenderer>(
        SharedMesh("FoodSphere", [] { return engine::meshes::Sphere(0.5f); }), body);
    // The shared ball has diameter 1, so the scale equals the full extents and one mesh serves
    // every size without a size in its key.
    mesh->transform().SetLocalScale(s);
    GameObject* stem = MeshChild(
        scene, "Stem", mesh,
        SharedMesh("FoodStem", [] { return engine::meshes::Cylinder(0.04f, 0.25f, 8); }), accent);
    // Counted in the ball's unscaled space, where the top is at 0.5. With a height of 0.8 the
    // stem's middle lands at 0.44 m, just above the top at 0.4 m.
    stem->transform().SetLocalPosition({0, 0.55f, 0});
  } else if (f.shape == "capsule") {
    const float r = std::max(s.y, s.z) / 2;
    mesh->AddComponent<engine::MeshRenderer>(
        SharedMesh(MeshKey("FoodCapsule", r, s.x), [&] { return engine::meshes::Capsule(r, s.x); }),
        body);
    // The capsule mesh stands along y; the quarter turn lays it along x, to match the collider's
    // direction 0.
    mesh->transform().SetLocalEulerAngles({0, 0, 90});
    GameObject* stripe =
        MeshChild(scene, "Stripes", mesh,
                  SharedMesh(MeshKey("FoodStripes", r, s.x),
                             [&] { return engine::meshes::Capsule(r + 0.01f, s.x * 0.8f); }),
                  accent);
    // Flattens the larger capsule into a band along the item. After the turn its local x points
    // up, so at 0.35 it sinks into the body above and below, and shows only at the z sides: for r
    // = 0.2 it reaches about 0.214 there.
    stripe->transform().SetLocalScale({0.35f, 1, 1.02f});
  } else if (f.shape == "box") {
    mesh->AddComponent<engine::MeshRenderer>(
        SharedMesh(MeshKey("FoodBox", s.x, s.y, s.z),
                   [&] { return engine::meshes::RoundedBox(s, 0.08f); }),
        body);
    for (int i = 0; i < 3; ++i) {  // the holes of the cheese
      GameObject* hole =
          MeshChild(scene, "Hole", mesh,
                    SharedMesh("FoodHole", [] { return engine::meshes::Sphere(0.09f); }), accent);
      // The three centres run diagonally over the -z face, from (-0.25, -0.12) through the middle
      // to (0.25, 0.12). They lie on the face itself, so half of each ball shows. The offsets are
      // metres and do not grow with the box.
      hole->transform().SetLocalPosition({-0.25f + 0.25f * i, 0.12f * (i - 1), -s.z / 2});
    }
  } else {
    mesh->AddComponent<engine::MeshRenderer>(
        SharedMesh(MeshKey("FoodCake", s.x, s.y),
                   [&] { return engine::meshes::Cylinder(s.x / 2, s.y); }),
        body);
    GameObject* icing = MeshChild(
        scene, "Icing", mesh,
        SharedMesh(MeshKey("FoodIcing", s.x, s.y),
                   [&] { return engine::meshes::Cylinder(s.x / 2 + 0.02f, s.y * 0.25f); }),
        accent);
    // The icing is a quarter of the cake's height, centred at 0.4 of it, so it spans 0.275 to
    // 0.525 and covers the top face at 0.5 instead of sharing its plane.
    icing->transform().SetLocalPosition({0, s.y * 0.4f, 0});
  }
}

}  // namespace

std::optional<FoodDescription> LoadFoodDescription(const std::filesystem::path& file,
                                                   std::string* error) {
  auto text = engine::ReadWholeFile(file);
  if (!text) {
    if (error) *error = "food file " + file.string() + " cannot be read";
    return std::nullopt;
  }
  FoodDescription f;
  if (!engine::ParseJsonRecord(*text, f, file.filename().string(), error)) return std::nullopt;
  {
    // AddShape and AddLook end in a plain else, so a misspelt shape that got through here would be
    // built as a cylinder without a word.
    const bool knownShape =
        f.shape == "sphere" || f.shape == "box" || f.shape == "capsule" || f.shape == "cylinder";
    // A piece of food is carried by a stickman: metres, not kilometres.
    constexpr float kLargest = 10;
    // Zero fails and the upper limit itself passes. A maxVelocity of 0 is allowed, which is why it
    // is compared separately.
    auto within = [](float v, float high) { return v > 0 && v <= high; };
    if (f.name.empty() || !knownShape || !within(f.size.x, kLargest) ||
        !within(f.size.y, kLargest) || !within(f.size.z, kLargest) || !within(f.scaleTimer, 60) ||
        f.maxVelocity < 0 || f.maxVelocity > 100) {
      if (error) {
        *error = file.filename().string() +
                 ": needs a name, a shape of sphere/box/capsule/cylinder, a size above 0 and up "
                 "to 10, a scaleTimer above 0 and up to 60, and a maxVelocity from 0 to 100";
      }
      return std::nullopt;
    }
    return f;
  }
}

GameObject* BuildFood(engine::Scene& scene, const FoodDescription& f) {
  GameObject* root = scene.CreateObject(f.name);
  root->SetTag(GameData::FoodTag);
  auto* rb = root->AddComponent<engine::Rigidbody>();
  rb->SetMass(1);
  rb->SetUseGravity(true);
  // Made before AddShape, which writes the footprint and the move threshold into it.
  auto* obstacle = root->AddComponent<engine::NavMeshObstacle>();

  GameObject* colliders = scene.CreateObject("Colliders", root);
  colliders->SetTag(GameData::FoodTag);
  AddShape(colliders, obstacle, f);
  AddLook(scene, scene.CreateObject("Mesh", root), f);

  auto* food = root->AddComponent<Food>();
  food->colliderObject = colliders;
  food->obstacle = obstacle;
  food->maxVelocity = f.maxVelocity;
  food->scaleTimer = f.scaleTimer;
  // Comes after the children are made, since the layer is handed down only to those that already
  // exist.
  root->SetLayerRecursively(Layers::FoodLoose);
  return root;
}

std::vector<std::string> RegisterFoodTemplates(engine::TemplateRegistry& registry,
                                               const std::filesystem::path& folder) {
  return RegisterTemplatesFromFolder(registry, folder, "food", LoadFoodDescription, BuildFood);
}

}  // namespace game
