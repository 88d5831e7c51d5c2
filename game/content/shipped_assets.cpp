/*
 * Tries the game's data files with their loaders and gathers every failure as text, so one run
 * shows all the problems and not just the first. The configuration comes first, then the arena,
 * food and theme folders through one shared scan, and last the animation library. An empty result
 * means that no check failed.
 */
#include "game/content/shipped_assets.h"

#include <system_error>

#include "engine/animation/animation_library.h"
#include "game/content/arena_description.h"
#include "game/content/food_templates.h"
#include "game/core/level_settings_manager.h"
#include "game/services/remote_game_config.h"
#include "game/themes/color_container.h"

namespace game {

namespace {

// Every .json file of `folder` through `load`; a missing or empty folder is a problem too.
template <class Load>
void CheckFolder(const std::filesystem::path& folder, const char* kind, Load load,
                 std::vector<std::string>& problems) {
  std::error_code ec;
  int files = 0;
  // A failed open or step sets the error code instead of throwing, and the loop ends on it.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    // Files skipped here are not counted, so a folder holding just a .txt file is reported as
    // holding no file.
    if (it->path().extension() != ".json") continue;
    ++files;
    std::string error;
    if (!load(it->path(), &error)) problems.push_back(std::string(kind) + ": " + error);
  }
  // A read error is reported in place of the empty-folder line; problems already found in earlier
  // files stay in the list.
  if (ec) {
    problems.push_back(std::string(kind) + " folder " + folder.string() +
                       " cannot be read: " + ec.message());
  } else if (files == 0) {
    problems.push_back(std::string(kind) + " folder " + folder.string() + " holds no file");
  }
}

}  // namespace

std::vector<std::string> CheckShippedAssets(const std::filesystem::path& assets) {
  std::vector<std::string> problems;
  std::string error;
  // The level list sits inside the configuration, so it is parsed once that has loaded; a
  // configuration that fails to load adds one line, not two.
  if (auto config = LoadRemoteGameConfig(assets / "remote_config.json", &error)) {
    LevelSettingsListJSON list;
    if (!LevelSettingsManager::ParseLevelsConfig(config->levels_config, list, &error))
      problems.push_back("remote_config.json: " + error);
  } else {
    problems.push_back(error);
  }
  CheckFolder(assets / "arenas", "arena", &LoadArenaDescription, problems);
  CheckFolder(assets / "food", "food", &LoadFoodDescription, problems);
  CheckFolder(assets / "themes", "theme", &LoadColorContainer, problems);

  const engine::AnimationLibrary animation((assets / "animation").string());
  if (animation.badFileCount() > 0) {
    problems.push_back("animation: " + std::to_string(animation.badFileCount()) + " file(s) in " +
                       animation.folder() + " cannot be used (named above)");
  }
  // Asking for each controller by name also catches one that is listed but cannot be built.
  for (const auto& name : animation.controllerNames()) {
    if (!animation.Controller(name))
      problems.push_back("animation: controller \"" + name + "\" cannot be built (named above)");
  }
  return problems;
}

}  // namespace game
