#pragma once
// The studio services as the game tests install them: the local publisher over a remote
// configuration, with its own clock, and the data folder in the test's folder.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/platform/data_folder.h"
#include "game/services/event_log.h"
#include "game/services/local_publisher.h"
#include "game/services/velmor_imp.h"

namespace test {

inline void InstallLocalServices(const std::filesystem::path& dataFolder,
                                 std::shared_ptr<game::EventLog> log, game::RemoteGameConfig remote,
                                 std::function<double()> clock, double publisherReadyAt = 0) {
  log->SetEchoToConsole(false);
  game::ServicesConfig c;
  c.dataFolder = engine::DataFolder(dataFolder);
  c.publisher = std::make_shared<game::LocalPublisher>(std::move(log), std::move(remote),
                                                       std::move(clock), publisherReadyAt);
  game::VelmorImp::Install(std::move(c));
}

// Leaves no publisher behind for the next test; only the data folder stays set.
inline void UninstallServices(const std::filesystem::path& dataFolder) {
  game::VelmorImp::Install(
      game::ServicesConfig{engine::DataFolder(dataFolder), {}, {}, {}, {}, {}, {}});
}

}  // namespace test
