#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The game scene's sky, fog, ambient light, sun and main camera. The camera waits at a pose
// that frames an arena from behind the player's slingshot until the game camera drives it.
engine::GameObject* AddSceneLook(engine::Scene& scene);

}  // namespace game
