#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/data_folder.h"
#include "game/services/haptics_package.h"

namespace app {

// Sets up the studio facade for a run: the data folder, the shipped configuration with the
// remote one (when given and not the shipped file) read over it, and the local publisher and
// analytics writing to the console and to events.log in the data folder. Vibration goes to
// `haptics`, or without one to events.log. `adsOff` makes every advertisement unavailable,
// whatever the configuration says. False with `error` set when the shipped configuration cannot
// be used; a bad remote one is reported and ignored.
bool InstallGameServices(const engine::DataFolder& data, const std::filesystem::path& shippedConfig,
                         std::string* error, const std::filesystem::path& remoteConfig = {},
                         std::shared_ptr<game::HapticsPackage> haptics = nullptr,
                         bool adsOff = false);

// Whether every shipped data file under `assets` can be used; false with `error` listing the
// files that cannot (a start-up error: they are ours).
bool ShippedAssetsUsable(const std::filesystem::path& assets, std::string* error);

}  // namespace app
