#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The game scene's sky, fog, ambient light, sun and main camera. The main camera carries the
// GameCamera with its poses and starts at its far pose.
engine::GameObject* AddSceneLook(engine::Scene& scene);

}  // namespace game
