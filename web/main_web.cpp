// stickfling in a browser, the same game as in the window (the loading scene, then the game
// scene): the engine's frame driven by the page's animation frames, a WebGL2 context through
// SDL, touches as the primary pointer and the data folder kept in IndexedDB.
// Test aids (the square under the finger, "drag:" lines in the console) only with "?aids" in the
// page's address, or in a build made with STICKFLING_WEB_TEST_AIDS.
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
#include "engine/ui/graphic.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/level/load_core.h"
#include "game/slingshot/game_input.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_prediction.h"
#include "web/drag_probe.h"
#include "web/drawing_size.h"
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
  bool aids = false;    // the test aids are shown
  bool fullResolution = false;
  web::DragFigures drag;
  web::TouchMarker* marker = nullptr;
  float startupShown = -1;  // the start-up share last sent to the page's bar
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

// [Units: ms since navigation start]
EM_JS(void, NotifyFirstFrame, (double ms), {
  if (Module.onFirstFrame) Module.onFirstFrame(ms);
});
// The page hides its loading bar and notes the time. [Units: ms since navigation start]
EM_JS(void, NotifyGameShown, (double ms), {
  if (Module.onGameShown) Module.onGameShown(ms);
});
// The start-up work behind the page's one bar, 0..1.
EM_JS(void, NotifyStartup, (float done), {
  if (Module.onStartupProgress) Module.onStartupProgress(done);
});
EM_JS(bool, PageAsks, (const char* name), {
  try {
    return new URLSearchParams(location.search).has(UTF8ToString(name));
  } catch (e) {
    return false;
  }
});

App* gApp = nullptr;
std::string gStatus;

// The drag figures, and with the test aids the square under the finger, on the stage shown.
bool Watch(App& app, app::Stage& stage) {
  auto* probe = stage.scene->CreateObject("DragProbe")->AddComponent<web::DragProbe>();
  probe->figures = &app.drag;
  probe->log = app.aids;
  if (!app.aids) return true;
  app.marker = stage.scene->AddSystem<web::TouchMarker>(app.drag);
  return app.marker->Init();
}

// The canvas's backing store at a capped pixel ratio: SDL sizes it at the device's full ratio
// on every resize, so it is set again here each frame.
void CapDrawingSize(const App& app) {
  double cssW = 0, cssH = 0;
  if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const web::DrawingSize want =
      web::CappedDrawingSize(cssW, cssH, emscripten_get_device_pixel_ratio(), app.fullResolution);
  int w = 0, h = 0;
  emscripten_get_canvas_element_size("#canvas", &w, &h);
  if (w != want.width || h != want.height)
    emscripten_set_canvas_element_size("#canvas", want.width, want.height);
}

void UpdateSizes(App& app) {
  CapDrawingSize(app);
  int ww = 1, wh = 1;
  SDL_GetWindowSize(app.window, &ww, &wh);
  // The canvas itself: SDL's drawable size assumes the full device pixel ratio.
  emscripten_get_canvas_element_size("#canvas", &app.drawableW, &app.drawableH);
  app.drawableW = std::max(app.drawableW, 1);
  app.drawableH = std::max(app.drawableH, 1);
  app.pointers.SetDrawableSize(app.drawableW, app.drawableH, std::max(ww, 1), std::max(wh, 1));
  if (app.marker) app.marker->SetViewport(app.drawableW, app.drawableH);
}

// Every gesture ends as cancelled: nothing it started may shoot.
void TakeFingersAway(App& app) {
  if (app.stage && app.stage->input) app.stage->input->CancelAll();
}

void PollEvents(App& app) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN)
      app.sound.NoteGesture();
    if (app.pointers.Handle(e, *app.stage->input)) continue;
    // A page that loses focus or is hidden mid-pull takes the finger away; it never shoots.
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
         e.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
      TakeFingersAway(app);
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
  app.marker = nullptr;  // went with the loading scene
  // Without its marker the game still plays; the page's status reports the fault.
  if (!Watch(app, *game)) app.failure = "the touch marker's shader did not build";
  app.stage = std::move(game);
  app.gameShown = true;
}

// The loading scene's bar, which already weighs the game's loading, is the start-up's share.
void ReportStartup(App& app) {
  if (app.gameShown) return;
  const auto* load = app.stage->scene->FindObjectOfType<game::LoadCore>(true);
  const engine::Image* bar = load ? load->loadBar.get() : nullptr;
  const float done = bar ? bar->fillAmount : 0.0f;
  if (done == app.startupShown) return;
  app.startupShown = done;
  NotifyStartup(done);
}

void Frame(void* arg) {
  App& app = *static_cast<App*>(arg);
  double now = emscripten_get_now();
  // The first frame and a frame after a hidden tab both count as one nominal frame.
  double dt = app.lastFrameMs > 0 ? (now - app.lastFrameMs) / 1000.0 : 1.0 / 60.0;
  app.lastFrameMs = now;

  StepLoader(app);
  ReportStartup(app);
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
  if (app.gameShown && app.gameFrameMs < 0) {
    app.gameFrameMs = emscripten_get_now();
    NotifyGameShown(app.gameFrameMs);
  }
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
  // The player's aim as the game holds it.
  bool playing = false, aiming = false, seated = false, arc = false;
  int shots = 0;
  if (a.gameShown) {
    if (auto* data = a.stage->scene->FindObjectOfType<game::GameData>(true)) {
      level = data->Level();
      playing = data->IsPlaying;
      const game::LevelData* levelData = data->LevelData();
      if (const game::Slingshot* sling = levelData ? levelData->PlayerSlingshot() : nullptr) {
        seated = sling->HasObjectConnected();
        shots = sling->shootedCount;
      }
    }
    if (const auto* finger = a.stage->scene->FindObjectOfType<game::GameInput>(true))
      aiming = finger->isControlling;
    if (const auto* preview = game::ObjectTrajectoryPrediction::Instance())
      arc = preview->isDrawing;
  }
  auto flag = [](bool b) { return b ? "true" : "false"; };
  char buf[896];
  std::snprintf(
      buf, sizeof buf,
      "{\"ready\":true,\"frames\":%lld,\"firstFrameMs\":%.1f,\"frameCostMeanMs\":%.4f,"
      "\"frameCostWorstMs\":%.4f,\"drags\":%d,\"cancels\":%d,\"moves\":%d,\"dy\":%.1f,\"held\":%s,"
      "\"maxPointers\":%d,\"launches\":%d,\"width\":%d,\"height\":%d,"
      "\"game\":%s,\"gameFrameMs\":%.1f,\"level\":%d,\"failed\":%s,\"aids\":%s,"
      "\"playing\":%s,\"aiming\":%s,\"seated\":%s,\"arc\":%s,\"shots\":%d}",
      a.frames, a.firstFrameMs, a.frames ? a.frameCostSumMs / a.frames : 0.0, a.frameCostWorstMs,
      a.drag.drags, a.drag.cancels, a.drag.moves, static_cast<double>(a.drag.dy), flag(a.drag.held),
      a.drag.maxPointers, a.launches, a.drawableW, a.drawableH, flag(a.gameShown), a.gameFrameMs,
      level, flag(!a.failure.empty()), flag(a.aids), flag(playing), flag(aiming), flag(seated),
      flag(arc), shots);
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
#ifdef STICKFLING_WEB_TEST_AIDS
  app->aids = true;
#else
  app->aids = PageAsks("aids");
#endif
  app->fullResolution = PageAsks("full-resolution");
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
  options.cheats = PageAsks("cheats");  // the page's ?cheats, as the window's --cheats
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
        TakeFingersAway(*static_cast<App*>(user));
        return EM_FALSE;  // SDL still sees it and forgets the fingers
      });
  // SDL watches focus on the canvas only; the page losing focus (another app, a system
  // dialog) or being hidden takes every finger away too.
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, app, true,
                               [](int, const EmscriptenFocusEvent*, void* user) -> EM_BOOL {
                                 TakeFingersAway(*static_cast<App*>(user));
                                 return EM_FALSE;
                               });
  emscripten_set_visibilitychange_callback(
      app, true, [](int, const EmscriptenVisibilityChangeEvent* e, void* user) -> EM_BOOL {
        if (e->hidden) TakeFingersAway(*static_cast<App*>(user));
        return EM_FALSE;
      });
  gApp = app;
  emscripten_set_main_loop_arg(Frame, app, 0, true);
  return 0;
}
