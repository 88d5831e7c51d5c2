#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace game {

// Reads every data file the game ships with under `assets` (the configuration and its level
// list, arenas, food, themes, animation) the way the game will, and returns one line per file that
// cannot be used. They are ours: a broken one is a build fault, so start-up stops on any line.
std::vector<std::string> CheckShippedAssets(const std::filesystem::path& assets);

}  // namespace game
