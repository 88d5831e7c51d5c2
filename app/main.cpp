// stickfling: the game. Headless it plays the game scene on a fixed frame time and reports what
// it did. Drawn (in a window, or offscreen for screenshots) it opens on the loading scene, which
// prepares the game scene behind its bar and then switches to it; `--demo render` shows the
// render demo instead.
#include <fontconfig/fontconfig.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/frame_figures.h"
#include "app/game_loader.h"
#include "app/game_services.h"
#include "app/level_watch.h"
#include "app/loading_scene.h"
#include "app/options.h"
#include "app/render_demo.h"
#include "app/render_stats.h"
#include "app/screen_input.h"
#include "app/sound_output.h"
#include "app/stage.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/input.h"
#include "engine/platform/window/imgui_layer.h"
#include "engine/platform/window/window.h"
#include "engine/render/gl/screenshot.h"
#include "game/content/game_scene.h"
#include "game/core/game_data.h"
#include "game/feedback/audio_manager.h"
#include "game/level/game_core.h"
#include "game/level/load_core.h"
#include "game/slingshot/slingshot.h"
#include "game/ui/ad_overlay.h"
#include "game/ui/ui_pause.h"

namespace {

const std::chrono::steady_clock::time_point g_started = std::chrono::steady_clock::now();

// A level not ended after this much play is reported unfinished and played again. [Units: s]
constexpr double kLevelTimeLimit = 300;

std::filesystem::path AssetsFolder(const app::Options& o) {
  return std::filesystem::path(o.assets.empty() ? STICKFLING_ASSETS_DIR : o.assets);
}

app::AutoplayBot::Settings BotSettings(const app::Options& o) {
  app::AutoplayBot::Settings s;
  s.takeBack = o.takeBack;
  return s;
}

struct HeadlessGame {
  engine::DataFolder data{std::filesystem::path{}};
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  game::GameSceneParts game;
};

// The services, then the game scene with its pointer input. False with the reason printed.
bool BuildHeadless(const app::Options& o, HeadlessGame& out) {
  out.data = o.dataDir.empty() ? engine::DataFolder::Default() : engine::DataFolder(o.dataDir);
  std::string error;
  if (!out.data.Ensure(&error)) {
    std::fprintf(stderr, "stickfling: %s\n", error.c_str());
    return false;
  }
  const auto assets = AssetsFolder(o);
  if (!app::ShippedAssetsUsable(assets, &error)) {
    std::fprintf(stderr, "stickfling: %s\n", error.c_str());
    return false;
  }
  if (!app::InstallGameServices(out.data, assets / "remote_config.json", &error, o.remoteConfig,
                                nullptr, o.adsOff)) {
    std::fprintf(stderr, "stickfling: %s\n", error.c_str());
    return false;
  }
  out.scene = std::make_unique<engine::Scene>(o.seed);
  out.scene->MakeCurrent();
  app::AddScreenInput(*out.scene);
  out.loop = std::make_unique<engine::Loop>(*out.scene);
  out.game = game::BuildGameScene(*out.scene, {assets, o.cheats});
  app::SetScreenSize(*out.scene,
                     engine::Vec2(static_cast<float>(o.width), static_cast<float>(o.height)));
  if (o.mute) app::MuteGameSound(*out.scene);
  return true;
}

// The figures of a headless run's mix, and the file when one was asked for. False when the
// file could not be written.
bool FinishMix(const app::Options& o, const app::GameClockMix& mix, int sounds) {
  if (o.audioOut.empty()) return true;
  std::string error;
  if (!mix.Write(o.audioOut, &error)) {
    std::fprintf(stderr, "stickfling: cannot write %s: %s\n", o.audioOut.c_str(), error.c_str());
    return false;
  }
  const engine::SoundLevels& l = mix.levels();
  std::printf("audio: %.1f s mixed, %d sounds, peak %.3f, rms %.4f, %d samples at full scale; %s\n",
              mix.seconds(), sounds, l.peak, l.rms, l.fullScaleSamples, o.audioOut.c_str());
  return true;
}

int SoundsPlayed(engine::Scene& scene) {
  const auto* manager = scene.FindObjectOfType<game::AudioManager>(true);
  return manager ? manager->playedCount() : 0;
}

double PeakMemoryMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The levels the bot has played: one line each as it ends, and the summary.
struct LevelTally {
  int won = 0, lost = 0, unfinished = 0;
  int done() const { return won + lost + unfinished; }
  void Add(const app::LevelResult& r) {
    (r.outcome == app::LevelOutcome::Won    ? won
     : r.outcome == app::LevelOutcome::Lost ? lost
                                            : unfinished)++;
    std::printf("%s\n", app::DescribeLevel(r).c_str());
    std::fflush(stdout);
  }
  // Wall clock first, then the CPU time of the measured frames (`cpu`): the figure that holds on
  // a busy machine.
  void PrintSummary(double gameTime, double wall, double worstMs,
                    const app::FrameFigures& cpu) const {
    const double cpuSeconds = cpu.cpuSeconds();
    std::printf(
        "%d levels: won %d, lost %d, unfinished %d; %.1f s of play in %.2f s, %.0fx real time; "
        "worst frame %.2f ms; CPU %.2f s, %.0fx real time, frame mean %.3f ms, worst %.2f ms; "
        "peak memory %.0f MB\n",
        done(), won, lost, unfinished, gameTime, wall, wall > 0 ? gameTime / wall : 0.0, worstMs,
        cpuSeconds, cpuSeconds > 0 ? gameTime / cpuSeconds : 0.0, cpu.meanCpuMs(), cpu.worstCpuMs(),
        PeakMemoryMb());
  }
};

// Plays `levels` levels with the bot and prints one line per level and a summary.
int RunLevels(const app::Options& o) {
  // Only the level lines: the services' and the level flow's console lines would bury them.
  engine::SetLogLevel(engine::LogLevel::Warning);
  HeadlessGame h;
  if (!BuildHeadless(o, h)) return 1;
  app::AutoplayBot bot(*h.scene,
                       engine::Vec2(static_cast<float>(o.width), static_cast<float>(o.height)),
                       BotSettings(o));
  app::LevelWatch watch(*h.scene, *h.game.data, *h.game.core, kLevelTimeLimit);
  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  app::FrameFigures figures(app::CpuClock::Thread);
  LevelTally tally;
  app::GameClockMix mix(*h.scene, !o.audioOut.empty());
  while (tally.done() < o.levels) {
    // The figures are the game's own frame: on a device the mixer runs on the audio thread,
    // and the bot stands in for the player's fingers.
    figures.Begin();
    h.loop->RunFrame(o.frameTime);
    figures.End();
    mix.Advance(o.frameTime);
    bot.Step();
    if (std::optional<app::LevelResult> r = watch.Step()) tally.Add(*r);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - began).count();
  tally.PrintSummary(h.scene->time().time, wall, figures.worstWallMs(), figures);
  const app::AutoplayBot::Counts& c = bot.counts();
  const game::GameData& data = *h.game.data;
  std::printf(
      "economy: %d upgrades bought, %d offers tapped; attack level %d, health level %d, "
      "money %d\n",
      c.upgradesBought, c.offersTapped, data.PlayerAttackLvl(), data.PlayerHealhLvl(),
      data.Money());
  return FinishMix(o, mix, SoundsPlayed(*h.scene)) ? 0 : 1;
}

int RunHeadless(const app::Options& o) {
  if (o.levels > 0) return RunLevels(o);
  HeadlessGame h;
  if (!BuildHeadless(o, h)) return 1;
  engine::Scene& scene = *h.scene;
  game::GameSceneParts& game = h.game;
  std::unique_ptr<app::AutoplayBot> bot;
  if (o.autoplay)
    bot = std::make_unique<app::AutoplayBot>(
        scene, engine::Vec2(static_cast<float>(o.width), static_cast<float>(o.height)),
        BotSettings(o));
  app::FrameFigures figures(app::CpuClock::Thread);
  const int level = game.data->Level();
  bool reported = false;
  app::GameClockMix mix(scene, !o.audioOut.empty());
  for (int i = 0; i < o.frames; ++i) {
    figures.Begin();
    h.loop->RunFrame(o.frameTime);
    figures.End();
    mix.Advance(o.frameTime);  // the audio thread's work on a device
    if (bot) {
      bot->Step();
    } else if (game.data->IsOnStartScreen && !game.data->IsPlaying) {
      // Nobody taps the start button of a headless run: play starts at once.
      game.core->StartGame();
    }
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
  std::printf("frame cost: mean %.4f ms, worst %.4f ms; CPU mean %.4f ms, worst %.4f ms\n",
              figures.meanWallMs(), figures.worstWallMs(), figures.meanCpuMs(),
              figures.worstCpuMs());
  std::printf("data folder: %s\n", h.data.root().c_str());
  return FinishMix(o, mix, SoundsPlayed(scene)) ? 0 : 1;
}

// What a drawn frame of the game scene shows, for the drawing figures.
app::FrameKind KindOfFrame(engine::Scene& scene, bool gameShown) {
  if (!gameShown) return app::FrameKind::Loading;
  auto* data = scene.FindObjectOfType<game::GameData>(true);
  if (!data) return app::FrameKind::Play;
  if (data->WhoWin != game::WhoWin::None) return app::FrameKind::EndScreen;
  if (data->IsOnStartScreen) return app::FrameKind::StartScreen;
  for (game::Slingshot* s : scene.FindObjectsOfType<game::Slingshot>()) {
    if (s->isAiming) return app::FrameKind::Aim;
  }
  return app::FrameKind::Play;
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
      engine::GlRenderer::Settings drawing;
      drawing.gpuTimers = o.renderStats;
      loader = std::make_unique<app::GameLoader>(o, AssetsFolder(o), drawing);
      app::BuildLoadingScene(
          *stage->scene, [&loader] { return loader->progress(); },
          [&activate] { activate = true; });
      if (auto* policy = stage->scene->FindObjectOfType<game::MainCore>(true)) {
        window->SetFramePolicy(policy->vSyncCount(), static_cast<float>(policy->targetFrameRate()));
      }
      // A given frame time is kept in the window as well: every frame plays that much game
      // time and the window waits out the rest of it.
      if (o.frameTimeGiven && !shot) window->SetFramePolicy(0, 1.0f / o.frameTime);
    }
    std::unique_ptr<engine::ImGuiLayer> imgui;
    if (!shot) imgui = std::make_unique<engine::ImGuiLayer>(*window);
    std::unique_ptr<app::AutoplayBot> bot;
    std::unique_ptr<app::LevelWatch> watch;  // with --levels: the bot's levels, reported
    std::unique_ptr<app::GameClockMix> shotMix;
    LevelTally tally;
    // The software renderer draws on threads of its own: a drawn frame costs the whole process.
    app::FrameFigures figures(app::CpuClock::Process);
    app::RenderStatsTable renderStats;
    const double playBegan = engine::Window::Now();
    bool gameShown = false, startupReported = false;
    // [Units: s since start] The loading bar's first frame and the end of the real load: the
    // bar then still fills for at least 90 frames before the game scene shows.
    double firstFrameAt = -1, loadedAt = -1;
    auto sinceStart = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_started).count();
    };

    double last = engine::Window::Now();
    for (int frame = 1; !window->quitRequested(); ++frame) {
      const double start = engine::Window::Now();
      figures.Begin();
      // With the bot playing, the mouse does not reach the game.
      window->PollEvents(o.autoplay ? nullptr : stage->input,
                         imgui ? &engine::ImGuiLayer::ProcessEvent : nullptr);
      // A window without focus waits, unless the bot plays: it needs no focus to go on.
      if (window->paused() && !shot && !o.autoplay) {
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
        if (loadedAt < 0 && loader->ready()) loadedAt = sinceStart();
        if (activate && loader->ready()) {
          stage = loader->Take();
          loader.reset();
          gameShown = true;
          // A picture's frames run on the fixed clock: its sound is mixed on that clock too.
          if (o.mute) {
            app::MuteGameSound(*stage->scene);
          } else if (shot) {
            shotMix = std::make_unique<app::GameClockMix>(*stage->scene, false);
          } else {
            app::OpenSoundDevice(*stage->scene);
          }
          if (o.autoplay)
            bot = std::make_unique<app::AutoplayBot>(*stage->scene, window->drawableSize(),
                                                     BotSettings(o));
          auto* data = stage->scene->FindObjectOfType<game::GameData>(true);
          auto* core = stage->scene->FindObjectOfType<game::GameCore>(true);
          if (o.levels > 0 && data && core) {
            engine::SetLogLevel(engine::LogLevel::Warning);  // the level lines only
            watch = std::make_unique<app::LevelWatch>(*stage->scene, *data, *core, kLevelTimeLimit);
          }
        }
      }
      if (window->escapePressed()) {
        // In the game the pause panel asks first; anywhere else (loading, the demo) Escape
        // quits as it always did, and so it does while the bot plays.
        game::UI_Pause* pause =
            gameShown ? stage->scene->FindObjectOfType<game::UI_Pause>(true) : nullptr;
        game::AdOverlay* ad =
            gameShown ? stage->scene->FindObjectOfType<game::AdOverlay>(true) : nullptr;
        if (ad && ad->IsShowing() && !o.autoplay) {
          // As a phone's back key: an advertisement in front is closed (a rewarded one early),
          // never paused behind.
          ad->CloseInterstitial();
          ad->CloseRewarded();
        } else if (pause && !o.autoplay) {
          if (!pause->onQuit) pause->onQuit = [w = window.get()] { w->RequestQuit(); };
          pause->Toggle();
        } else {
          window->RequestQuit();
        }
      }
      engine::Vec2 px = window->drawableSize();
      int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
      if (imgui) imgui->BeginFrame();
      double dt = shot || o.frameTimeGiven ? o.frameTime : start - last;
      last = start;
      stage->RunFrame(dt, w, h);
      if (shotMix) shotMix->Advance(dt);
      if (bot) {
        bot->SetScreenSize(px);
        bot->Step();
      }
      if (std::optional<app::LevelResult> r = watch ? watch->Step() : std::nullopt) {
        tally.Add(*r);
        if (tally.done() >= o.levels) {
          figures.End();
          tally.PrintSummary(stage->scene->time().time, engine::Window::Now() - playBegan,
                             figures.worstWallMs(), figures);
          break;
        }
      }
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
      const double frameCpuMs = figures.cpuSeconds();
      figures.End();
      if (o.renderStats && stage->renderer) {
        renderStats.Add(KindOfFrame(*stage->scene, gameShown), stage->renderer->stats(),
                        (figures.cpuSeconds() - frameCpuMs) * 1000);
      }
      if (firstFrameAt < 0) firstFrameAt = sinceStart();
      if (gameShown && !startupReported && o.reportStartup) {
        startupReported = true;
        std::printf(
            "startup: first game frame drawn %.3f s after start (first frame %.3f s, game scene "
            "loaded %.3f s)\n",
            sinceStart(), firstFrameAt, loadedAt);
        std::fflush(stdout);
      }
      window->PaceFrame(start);
    }
    if (o.renderStats) std::printf("%s", renderStats.Format().c_str());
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
