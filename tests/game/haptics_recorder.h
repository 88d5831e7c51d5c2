#pragma once
// A haptics package that remembers what it was asked to play, installed with the local services
// of a test's data folder.
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "game/services/haptics_package.h"
#include "game/services/velmor_imp.h"

namespace test {

struct HapticsRecorder : game::HapticsPackage {
  std::vector<game::HapticKind> played;
  void Play(game::HapticKind kind) override { played.push_back(kind); }
};

// `publisher` may be none: the facade then makes its own, with no levels.
inline std::shared_ptr<HapticsRecorder> InstallRecordingHaptics(
    const std::filesystem::path& dataFolder,
    std::shared_ptr<game::PublisherSdk> publisher = nullptr) {
  auto recorder = std::make_shared<HapticsRecorder>();
  game::ServicesConfig c;
  c.dataFolder = engine::DataFolder(dataFolder);
  c.publisher = std::move(publisher);
  c.haptics = recorder;
  game::VelmorImp::Install(std::move(c));
  return recorder;
}

}  // namespace test
