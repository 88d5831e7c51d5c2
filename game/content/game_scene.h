#pragma once
#include <filesystem>
#include <string>

namespace engine {
class Scene;
}

namespace game {

class GameCore;
class GameData;

// Where the game scene's data comes from.
struct GameSceneSettings {
  std::filesystem::path assets = "assets";  // arenas, clips, the shipped remote configuration
  bool enableCheats = false;  // the cheat panel whatever the remote configuration says
};

// What BuildGameScene made, for the app and for tests.
struct GameSceneParts {
  GameData* data = nullptr;
  GameCore* core = nullptr;
};

// Builds the game scene: the data hub, the level settings with every shipped arena, the
// navigation surface, the screens and the level controller, with the scene values the game
// relies on.
// The services (VelmorImp::Install) must be set up before. The level starts with the first frame.
GameSceneParts BuildGameScene(engine::Scene& scene, const GameSceneSettings& settings);

}  // namespace game
