#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/template_registry.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// A food kind as its file in assets/food/ describes it.
struct FoodDescription {
  std::string name;
  std::string shape = "sphere";  // "sphere", "box", "capsule" (lying along x), "cylinder"
  engine::Vec3 size{1, 1, 1};    // [Units: m] full extents at full size [Limit: > 0]
  engine::Vec4 color{1, 1, 1, 1};
  engine::Vec4 accentColor{1, 1, 1, 1};  // stem, rind, icing
  float maxVelocity = 2;                 // [Units: m/s]
  float scaleTimer = 0.6f;               // [Units: s]

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("shape", shape);
    v("size", size);
    v("color", color);
    v("accentColor", accentColor);
    v("maxVelocity", maxVelocity);
    v("scaleTimer", scaleTimer);
  }
};

// Reads one food file; none with `error` naming the file and what is wrong.
std::optional<FoodDescription> LoadFoodDescription(const std::filesystem::path& file,
                                                   std::string* error);

// The item's tree: the root (tag "Food", layer FoodLoose) with its Rigidbody, Food and
// NavMeshObstacle; a "Colliders" child with the collision shape; a "Mesh" child that draws it.
engine::GameObject* BuildFood(engine::Scene& scene, const FoodDescription& food);

// Registers one template per food file of `folder`; files that are wrong are reported and
// skipped. Returns the names registered, sorted.
std::vector<std::string> RegisterFoodTemplates(engine::TemplateRegistry& registry,
                                               const std::filesystem::path& folder);

}  // namespace game
