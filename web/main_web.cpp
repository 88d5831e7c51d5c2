// stickfling in a browser, the same game as in the window (the loading scene, then the game
// scene): the engine's frame driven by the page's animation frames, a WebGL2 context through
// SDL, touches as the primary pointer and the data folder kept in IndexedDB.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/game_loader.h"
#include "app/loading_scene.h"
#include "app/options.h"
#include "app/stage.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/input.h"
#include "engine/platform/preference_store.h"
#include "engine/render/gl/gl_renderer.h"
#include "game/core/game_data.h"
#include "web/drag_probe.h"
#include "web/sdl_pointer_source.h"
#include "web/touch_marker.h"
#include "web/web_sound.h"

namespace {

// web/shell.js mounts IndexedDB here before main runs and syncs it after every write.
constexpr const char* kPersistentRoot = "/persist";
// game.data unpacks the assets folder here.
constexpr const char* kAssets = "/assets";

struct App {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  engine::GlRenderer::Settings drawing;
  // The loading scene first, then the game scene the loader prepared behind it.
  std::unique_ptr<app::Stage> stage;
  std::unique_ptr<app::GameLoader> loader;
  bool activationAllowed = false;
  bool gameShown = false;
  std::string failure;  // why the game could not be loaded
  web::DragFigures drag;
  web::TouchMarker* marker = nullptr;
  web::SdlPointerSource pointers;
  double lastFrameMs = 0;
  double firstFrameMs = -1;  // page time of the first drawn frame
  double gameFrameMs = -1;   // page time of the first drawn frame of the game scene
  double frameCostSumMs = 0;
  double frameCostWorstMs = 0;
  long long frames = 0;
  int launches = 0;
  int drawableW = 1, drawableH = 1;
  web::SoundStarter sound;
};

// The page hides its loading bar and notes the time. [Units: ms since navigation start]
EM_JS(void, NotifyFirstFrame, (double ms), {
  if (Module.onFirstFrame) Module.onFirstFrame(ms);
});

App* gApp = nullptr;
std::string gStatus;

// The drag figures and the square under the finger, on the stage being shown.
bool Watch(App& app, app::Stage& stage) {
  auto* probe = stage.scene->CreateObject("DragProbe")->AddComponent<web::DragProbe>();
  probe->figures = &app.drag;
  app.marker = stage.scene->AddSystem<web::TouchMarker>(app.drag);
  return app.marker->Init();
}

void UpdateSizes(App& app) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(app.window, &ww, &wh);
  SDL_GL_GetDrawableSize(app.window, &app.drawableW, &app.drawableH);
  app.drawableW = std::max(app.drawableW, 1);
  app.drawableH = std::max(app.drawableH, 1);
  app.pointers.SetDrawableSize(app.drawableW, app.drawableH, std::max(ww, 1), std::max(wh, 1));
  app.marker->SetViewport(app.drawableW, app.drawableH);
}

void PollEvents(App& app) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN)
      app.sound.NoteGesture();
    if (app.pointers.Handle(e, *app.stage->input)) continue;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      app.stage->input->CancelAll();
    }
  }
}

// One piece of the game scene per frame behind the loading bar, then the switch.
void StepLoader(App& app) {
  if (!app.loader) return;
  app.loader->Step();
  if (app.loader->failed()) {
    app.failure = app.loader->error();
    std::fprintf(stderr, "stickfling: %s\n", app.failure.c_str());
    app.loader.reset();  // the loading scene stays up
    return;
  }
  if (!app.activationAllowed || !app.loader->ready()) return;
  std::unique_ptr<app::Stage> game = app.loader->Take();
  app.loader.reset();
  // The finger held over the switch starts afresh on the game scene.
  app.drag.held = false;
  // Without its marker the game still plays; the page's status reports the fault.
  if (!Watch(app, *game)) app.failure = "the touch marker's shader did not build";
  app.stage = std::move(game);
  app.gameShown = true;
}

void Frame(void* arg) {
  App& app = *static_cast<App*>(arg);
  double now = emscripten_get_now();
  // The first frame and a frame after a hidden tab both count as one nominal frame.
  double dt = app.lastFrameMs > 0 ? (now - app.lastFrameMs) / 1000.0 : 1.0 / 60.0;
  app.lastFrameMs = now;

  StepLoader(app);
  UpdateSizes(app);
  PollEvents(app);
  if (app.gameShown) app.sound.Step(*app.stage->scene);
  app.stage->RunFrame(dt, app.drawableW, app.drawableH);
  SDL_GL_SwapWindow(app.window);

  double cost = emscripten_get_now() - now;
  ++app.frames;
  app.frameCostSumMs += cost;
  app.frameCostWorstMs = std::max(app.frameCostWorstMs, cost);
  if (app.firstFrameMs < 0) {
    app.firstFrameMs = emscripten_get_now();
    NotifyFirstFrame(app.firstFrameMs);
  }
  if (app.gameShown && app.gameFrameMs < 0) app.gameFrameMs = emscripten_get_now();
}

int LoadLaunchCount(const engine::DataFolder& data) {
  engine::PreferenceStore prefs(data.Resolve("preferences.json"));
  prefs.Load();
  int launches = prefs.GetInt("web.launches") + 1;
  prefs.SetInt("web.launches", launches);
  if (!prefs.Save()) {
    std::fprintf(stderr, "stickfling: preferences not saved: %s\n", prefs.error().c_str());
  }
  return launches;
}

}  // namespace

// What the page and the browser test read: one JSON object, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stickfling_web_status() {
  if (!gApp) return "{\"ready\":false}";
  const App& a = *gApp;
  int level = 0;
  if (a.gameShown) {
    if (const auto* data = a.stage->scene->FindObjectOfType<game::GameData>(true))
      level = data->Level();
  }
  char buf[640];
  std::snprintf(
      buf, sizeof buf,
      "{\"ready\":true,\"frames\":%lld,\"firstFrameMs\":%.1f,\"frameCostMeanMs\":%.4f,"
      "\"frameCostWorstMs\":%.4f,\"drags\":%d,\"cancels\":%d,\"moves\":%d,\"dy\":%.1f,\"held\":%s,"
      "\"maxPointers\":%d,\"launches\":%d,\"width\":%d,\"height\":%d,"
      "\"game\":%s,\"gameFrameMs\":%.1f,\"level\":%d,\"failed\":%s}",
      a.frames, a.firstFrameMs, a.frames ? a.frameCostSumMs / a.frames : 0.0, a.frameCostWorstMs,
      a.drag.drags, a.drag.cancels, a.drag.moves, static_cast<double>(a.drag.dy),
      a.drag.held ? "true" : "false", a.drag.maxPointers, a.launches, a.drawableW, a.drawableH,
      a.gameShown ? "true" : "false", a.gameFrameMs, level, a.failure.empty() ? "false" : "true");
  gStatus = buf;
  return gStatus.c_str();
}

int main() {
  // DataFolder::Default() then lands inside the IndexedDB mount.
  setenv("XDG_DATA_HOME", kPersistentRoot, 1);
  engine::DataFolder data = engine::DataFolder::Default();
  std::string error;
  if (!data.Ensure(&error)) {
    std::fprintf(stderr, "stickfling: data folder unusable, progress will not be kept: %s\n",
                 error.c_str());
  }

  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "stickfling: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  auto* app = new App();  // lives as long as the page
  // The canvas is sized by the page's CSS; SDL follows it.
  app->window =
      SDL_CreateWindow("stickfling", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 390, 844,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!app->window) {
    std::fprintf(stderr, "stickfling: no window: %s\n", SDL_GetError());
    return 1;
  }
  app->context = SDL_GL_CreateContext(app->window);
  if (!app->context) {
    std::fprintf(stderr, "stickfling: no WebGL2 context: %s\n", SDL_GetError());
    return 1;
  }

  app->launches = LoadLaunchCount(data);
  app->drawing.gles = true;
  app->drawing.fontFile = STICKFLING_WEB_FONT;
  // The loading scene as in the window; the game scene is prepared behind it.
  app->stage = app::Stage::Create(1, &error, app->drawing);
  if (!app->stage) {
    std::fprintf(stderr, "stickfling: %s\n", error.c_str());
    return 1;
  }
  app::Options options;
  app->loader = std::make_unique<app::GameLoader>(options, kAssets, app->drawing);
  app->loader->haptics = std::make_shared<web::BrowserHaptics>();
  app::BuildLoadingScene(
      *app->stage->scene, [app] { return app->loader ? app->loader->progress() : 1.0f; },
      [app] { app->activationAllowed = true; });
  if (!Watch(*app, *app->stage)) return 1;
  std::printf("stickfling: launch %d, data folder %s\n", app->launches, data.root().c_str());

  // SDL reports a cancelled touch (an incoming call, a system gesture) as a lifted finger: the
  // game must see it as taken away, never as a release that shoots.
  emscripten_set_touchcancel_callback(
      "#canvas", app, true, [](int, const EmscriptenTouchEvent*, void* user) -> EM_BOOL {
        auto* a = static_cast<App*>(user);
        if (a->stage && a->stage->input) a->stage->input->CancelAll();
        return EM_FALSE;  // SDL still sees it and forgets the fingers
      });
  gApp = app;
  emscripten_set_main_loop_arg(Frame, app, 0, true);
  return 0;
}
