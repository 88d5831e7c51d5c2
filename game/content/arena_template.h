#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/template_registry.h"
#include "game/content/arena_description.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// Builds an arena's object tree from its description: the root carries the arena's name and its
// LevelData record; under
// it the floor pieces ("Floor", layer Floor, tag "Floor"), walls, ramps, the kill volume
// (trigger tagged "DeathTrigger") and named points for the parts placed on it ("PlayerSlingshot",
// "OpponentSlingshot", "PlayerSpawner", "OpponentSpawner", "PlayerBase", "OpponentBase",
// "FinishCam" under each base, "FoodPortal" children of "FoodSpawner", "PowerUpSpawnPoints",
// "Boxes", "BrickWalls", "Decorations").
engine::GameObject* BuildArena(engine::Scene& scene, const ArenaDescription& arena);

// Loads every arena file of a folder and registers one template per arena under its name.
// Files that are wrong are reported and skipped. Returns the names registered, sorted.
std::vector<std::string> RegisterArenaTemplates(engine::TemplateRegistry& registry,
                                                const std::filesystem::path& folder);

}  // namespace game
