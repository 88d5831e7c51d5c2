#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/data_folder.h"
#include "game/services/haptics_package.h"

namespace app {

// Sets up the studio facade for a run: the data folder, the remote configuration (the shipped
// file or the one given), and the local publisher and analytics writing to the console and to
// events.log in the data folder. Vibration goes to `haptics`, or without one to events.log.
// `adsOff` makes every advertisement unavailable, whatever the configuration says. False with
// `error` set when the configuration cannot be used.
bool InstallGameServices(const engine::DataFolder& data, const std::filesystem::path& remoteConfig,
                         std::string* error,
                         std::shared_ptr<game::HapticsPackage> haptics = nullptr,
                         bool adsOff = false);

}  // namespace app
