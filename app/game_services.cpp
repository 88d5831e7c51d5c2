#include "app/game_services.h"

#include "engine/core/scene.h"
#include "game/services/event_log.h"
#include "game/services/local_analytics.h"
#include "game/services/local_haptics.h"
#include "game/services/local_publisher.h"
#include "game/services/velmor_imp.h"

namespace app {

namespace {
// How long the local publisher takes to report itself initialized after start. [Units: s]
constexpr double kPublisherStartDelay = 0.5;
}  // namespace

bool InstallGameServices(const engine::DataFolder& data, const std::filesystem::path& remoteConfig,
                         std::string* error, std::shared_ptr<game::HapticsPackage> haptics,
                         bool adsOff) {
  auto config = game::LoadRemoteGameConfig(remoteConfig, error);
  if (!config) return false;
  if (adsOff) config->ads_enabled = 0;
  auto log = std::make_shared<game::EventLog>(data.Resolve("events.log"));
  game::ServicesConfig services;
  services.dataFolder = data;
  services.analytics = std::make_shared<game::LocalAnalytics>(log);
  if (haptics) {
    services.haptics = std::move(haptics);
  } else {
    // A pull ticks every few frames: the requests go to the file only, not to the console.
    auto quietLog = std::make_shared<game::EventLog>(data.Resolve("events.log"));
    quietLog->SetEchoToConsole(false);
    services.haptics = std::make_shared<game::LocalHaptics>(quietLog);
  }
  // The game's own clock: a headless run with a fixed frame time repeats exactly.
  services.publisher = std::make_shared<game::LocalPublisher>(
      log, std::move(*config),
      [] {
        engine::Scene* s = engine::Scene::Current();
        return s ? s->time().unscaledTime : 0.0;
      },
      kPublisherStartDelay);
  game::VelmorImp::Install(std::move(services));
  return true;
}

}  // namespace app
