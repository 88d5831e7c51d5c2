#pragma once
// The scene's colours manager with the themes of assets/themes, and the outline manager.
#include <filesystem>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class GameData;

// Adds both managers to the scene and links them from the hub. `camera` is the one whose clear
// colour is the sky's. Call after the scene's look is made, inside its construction scope.
void AddColorParts(engine::Scene& scene, GameData& data, engine::GameObject* camera,
                   const std::filesystem::path& themesFolder);

}  // namespace game
