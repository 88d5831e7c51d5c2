#include "app/game_services.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/content/shipped_assets.h"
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

bool InstallGameServices(const engine::DataFolder& data, const std::filesystem::path& shippedConfig,
                         std::string* error, const std::filesystem::path& remoteConfig,
                         std::shared_ptr<game::HapticsPackage> haptics, bool adsOff) {
  auto config = game::LoadRemoteGameConfig(shippedConfig, error);
  if (!config) return false;
  std::error_code ec;
  if (!remoteConfig.empty() && !std::filesystem::equivalent(remoteConfig, shippedConfig, ec)) {
    for (const auto& problem : game::ApplyRemoteGameConfig(remoteConfig, *config)) {
      engine::LogError("remote configuration: " + problem + "; that member is ignored");
    }
  }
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

bool ShippedAssetsUsable(const std::filesystem::path& assets, std::string* error) {
  const std::vector<std::string> problems = game::CheckShippedAssets(assets);
  if (problems.empty()) return true;
  if (error) {
    *error = "the game's data in " + assets.string() + " is broken:";
    for (const auto& p : problems) *error += "\n  " + p;
  }
  return false;
}

}  // namespace app
