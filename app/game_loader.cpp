/*
 * Runs the loading steps in a fixed order, at most one per call of Step, with step_ as the
 * position. Once a failure leaves text in error_, further calls do nothing.
 */
#include "app/game_loader.h"

#include "app/game_services.h"
#include "engine/platform/data_folder.h"
#include "game/content/game_scene.h"

namespace app {

GameLoader::GameLoader(const Options& options, std::filesystem::path assets,
                       engine::GlRenderer::Settings drawing)
    : options_(options), assets_(std::move(assets)), drawing_(std::move(drawing)) {}

void GameLoader::Step() {
  if (ready() || failed()) return;
  switch (step_) {
    case 0: {
      engine::DataFolder data = options_.dataDir.empty() ? engine::DataFolder::Default()
                                                         : engine::DataFolder(options_.dataDir);
      if (!data.Ensure(&error_)) return;
      if (!ShippedAssetsUsable(assets_, &error_)) return;
      if (!InstallGameServices(data, assets_ / "remote_config.json", &error_, options_.remoteConfig,
                               haptics, options_.adsOff)) {
        return;
      }
      break;
    }
    case 1:
      stage_ = Stage::Create(options_.seed, &error_, drawing_);
      if (!stage_) return;
      break;
    case 2: {
      // The game scene's components find each other through the current scene while they wake.
      engine::Scene* shown = engine::Scene::Current();
      stage_->scene->MakeCurrent();
      game::BuildGameScene(*stage_->scene, {assets_, options_.cheats});
      // Gives the current scene back, so that the one on screen carries on while this one waits.
      if (shown) shown->MakeCurrent();
      break;
    }
  }
  // Reached only when the step succeeded, since failing cases return above.
  ++step_;
}

float GameLoader::progress() const {
  if (taken_) return 1;
  // One finished step of three gives 0.3 and all three 0.9; the jump to 1 comes with Take.
  return 0.9f * static_cast<float>(step_) / kSteps;
}

std::unique_ptr<Stage> GameLoader::Take() {
  taken_ = true;
  return std::move(stage_);
}

}  // namespace app
