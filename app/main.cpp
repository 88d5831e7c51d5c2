// stickfling: the game. Headless it plays the game scene on a fixed frame time and reports what
// it did; drawn, it shows the render demo in a window (or offscreen, for screenshots) until the
// game scene can be drawn.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_loader.h"
#include "app/game_services.h"
#include "app/options.h"
#include "app/loading_scene.h"
#include "app/render_demo.h"
#include "app/stage.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/input.h"
#include "engine/platform/window/imgui_layer.h"
#include "engine/platform/window/window.h"
#include "engine/render/gl/screenshot.h"
#include "game/content/game_scene.h"
#include "game/core/game_core.h"
#include "game/core/game_data.h"
#include "game/core/load_core.h"

namespace {

std::filesystem::path AssetsFolder(const app::Options& o) {
  return std::filesystem::path(o.assets.empty() ? STICKFLING_ASSETS_DIR : o.assets);
}

int RunHeadless(const app::Options& o) {
  engine::DataFolder data =
      o.dataDir.empty() ? engine::DataFolder::Default() : engine::DataFolder(o.dataDir);
  std::string error;
  if (!data.Ensure(&error)) {
    std::fprintf(stderr, "stickfling: %s\n", error.c_str());
    return 1;
  }
  const auto assets = AssetsFolder(o);
  const auto remote = o.remoteConfig.empty() ? assets / "remote_config.json"
                                             : std::filesystem::path(o.remoteConfig);
  if (!app::InstallGameServices(data, remote, &error)) {
    std::fprintf(stderr, "stickfling: %s\n", error.c_str());
    return 1;
  }

  engine::Scene scene(o.seed);
  scene.MakeCurrent();
  engine::Loop loop(scene);
  game::GameSceneParts game = game::BuildGameScene(scene, {assets});
  using Clock = std::chrono::steady_clock;
  double total = 0, worst = 0;
  const int level = game.data->Level();
  bool reported = false;
  for (int i = 0; i < o.frames; ++i) {
    auto start = Clock::now();
    loop.RunFrame(o.frameTime);
    double cost = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    total += cost;
    worst = std::max(worst, cost);
    // Nobody taps the start button of a headless run: play starts at once.
    if (game.data->IsOnStartScreen && !game.data->IsPlaying) game.core->StartGame();
    const bool baked = game.data->NavigationSurface && game.data->NavigationSurface->hasData();
    if (!reported && (baked || i + 1 == o.frames)) {
      reported = true;
      engine::GameObject* arena = game.core->levelRoot();
      std::printf("level %d: arena %s%s, need to win %d\n", level,
                  arena ? arena->name().c_str() : "none", baked ? " (baked)" : " (not baked)",
                  game.data->NeedFoodToWin());
    }
  }
  const char* outcome = game.data->WhoWin == game::WhoWin::Player     ? "won"
                        : game.data->WhoWin == game::WhoWin::Opponent ? "lost"
                                                                      : "in play";
  std::printf("level %d %s: player food %d, opponents' food %d\n", level, outcome,
              game.data->PlayerFood, game.data->OpponentFood);
  std::printf("frames: %lld\n", static_cast<long long>(scene.time().frameCount));
  std::printf("game time: %.3f s\n", scene.time().time);
  std::printf("frame cost: mean %.4f ms, worst %.4f ms\n", total / o.frames, worst);
  std::printf("data folder: %s\n", data.root().c_str());
  return 0;
}

// Draws into a window, or offscreen when there is no display. With a screenshot file, frame N
// runs on the fixed frame time (so the picture repeats exactly), is saved, and the run ends.
// The game opens on the loading scene while the game scene is prepared behind it.
int RunDrawn(const app::Options& o) {
  const bool shot = !o.screenshot.empty();
  engine::WindowSettings ws;
  ws.width = o.width;
  ws.height = o.height;
  ws.hidden = shot;
  ws.offscreen = o.offscreen;
  ws.resizable = !shot;
  std::string error;
  std::unique_ptr<engine::Window> window = engine::Window::Open(ws, &error);
  if (!window) {
    std::fprintf(stderr, "stickfling: %s\n", error.c_str());
    return 1;
  }
  int code = 0;
  {
    std::unique_ptr<app::Stage> stage = app::Stage::Create(o.seed, &error);
    if (!stage) {
      std::fprintf(stderr, "stickfling: %s\n", error.c_str());
      return 1;
    }
    std::unique_ptr<app::GameLoader> loader;
    bool activate = false;
    if (o.demo == "render") {
      app::BuildRenderDemo(*stage->scene);
    } else {
      loader = std::make_unique<app::GameLoader>(o, AssetsFolder(o));
      app::BuildLoadingScene(*stage->scene, [&loader] { return loader->progress(); },
                             [&activate] { activate = true; });
      if (auto* policy = stage->scene->FindObjectOfType<game::MainCore>(true)) {
        window->SetFramePolicy(policy->vSyncCount(), static_cast<float>(policy->targetFrameRate()));
      }
    }
    std::unique_ptr<engine::ImGuiLayer> imgui;
    if (!shot) imgui = std::make_unique<engine::ImGuiLayer>(*window);

    double last = engine::Window::Now();
    for (int frame = 1; !window->quitRequested(); ++frame) {
      const double start = engine::Window::Now();
      window->PollEvents(stage->input, imgui ? &engine::ImGuiLayer::ProcessEvent : nullptr);
      if (window->paused() && !shot) {
        window->WaitEvents(100);
        last = engine::Window::Now();  // no catch-up burst after the pause
        --frame;
        continue;
      }
      // The loading scene: one piece of the game scene per frame, then the switch.
      if (loader) {
        loader->Step();
        if (loader->failed()) {
          std::fprintf(stderr, "stickfling: %s\n", loader->error().c_str());
          code = 1;
          break;
        }
        if (activate && loader->ready()) {
          stage = loader->Take();
          loader.reset();
        }
      }
      engine::Vec2 px = window->drawableSize();
      int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
      if (imgui) imgui->BeginFrame();
      double dt = shot ? o.frameTime : start - last;
      last = start;
      stage->RunFrame(dt, w, h);
      if (imgui) imgui->EndFrame();
      if (shot && frame >= o.frames) {
        std::vector<std::uint8_t> pixels = engine::ReadPixels(w, h);
        if (!engine::SavePng(o.screenshot, w, h, pixels, &error)) {
          std::fprintf(stderr, "stickfling: %s\n", error.c_str());
          code = 1;
        } else {
          std::printf("screenshot: %s (%dx%d, frame %d, %s)\n", o.screenshot.c_str(), w, h, frame,
                      window->videoDriver().c_str());
        }
        break;
      }
      window->Swap();
      window->PaceFrame(start);
    }
  }
  window.reset();
  FcFini();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "stickfling: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
    return 2;
  }
  const app::Options& o = *parsed.options;
  if (o.help) {
    std::printf("%s", app::UsageText().c_str());
    return 0;
  }
  if (o.headless) return RunHeadless(o);
  return RunDrawn(o);
}
