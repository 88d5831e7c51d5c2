#pragma once
// The shot preview's look: one dot of the arc (a small white sphere that pops in) and the landing
// mark (a flat disc on the floor with a few rising sparks and the aim ring that reacts to the
// super-hit charge). Registered under the names the preview instantiates.
#include <memory>

namespace engine {
class GameObject;
class Material;
class Scene;
class TemplateRegistry;
}  // namespace engine

namespace game {

class ObjectTrajectoryPrediction;

// Registers ObjectTrajectoryPrediction::kPointTemplate and ::kMarkTemplate.
void RegisterTrajectoryTemplates(engine::TemplateRegistry& registry);
// Gives the preview its fade material for the arc's first dots.
void SetUpTrajectoryLook(ObjectTrajectoryPrediction& preview);

engine::GameObject* BuildTrajectoryPoint(engine::Scene& scene);
engine::GameObject* BuildTrajectoryMark(engine::Scene& scene);

}  // namespace game
