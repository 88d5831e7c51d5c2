#pragma once
// The archer's bow and the arrow it looses.

namespace engine {
class GameObject;
class Scene;
class TemplateRegistry;
}  // namespace engine

namespace game {

inline constexpr const char* kArrowTemplate = "Arrow";

// Registers the arrow an archer looses.
void RegisterArcherTemplates(engine::TemplateRegistry& registry);
// Hangs a bow on `place` (the archer's bow point) and returns it.
engine::GameObject* AddBow(engine::Scene& scene, engine::GameObject* place);

}  // namespace game
