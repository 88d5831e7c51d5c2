#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/stage.h"
#include "game/services/haptics_package.h"

namespace app {

// Prepares the game scene piece by piece, one piece per call of Step(), so the loading bar can
// be drawn between them: the services and the remote configuration, the scene with its
// renderer (shaders, fonts), then the game's objects and templates.
class GameLoader {
 public:
  GameLoader(const Options& options, std::filesystem::path assets,
             engine::GlRenderer::Settings drawing = {});

  void Step();
  // What a scene load reports: up to 0.9 while the scene waits to be shown, 1 once shown.
  float progress() const;
  bool ready() const { return step_ >= kSteps && !failed(); }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // The prepared stage; the loader reports 1 from then on.
  std::unique_ptr<Stage> Take();

  // The device's vibration for the services; none: the local stand-in.
  std::shared_ptr<game::HapticsPackage> haptics;

 private:
  static constexpr int kSteps = 3;
  Options options_;
  std::filesystem::path assets_;
  engine::GlRenderer::Settings drawing_;
  std::unique_ptr<Stage> stage_;
  int step_ = 0;
  bool taken_ = false;
  std::string error_;
};

}  // namespace app
