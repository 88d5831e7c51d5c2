// stickfling in a browser: the engine's frame driven by the page's animation frames, a WebGL2
// context through SDL, touches as the primary pointer and the data folder kept in IndexedDB.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/render_demo.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/input.h"
#include "engine/platform/preference_store.h"
#include "engine/render/gl/gl_renderer.h"
#include "web/drag_probe.h"
#include "web/sdl_pointer_source.h"
#include "web/touch_marker.h"

namespace {

// web/shell.js mounts IndexedDB here before main runs and syncs it after every write.
constexpr const char* kPersistentRoot = "/persist";

struct App {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  engine::Scene scene{1};
  engine::Loop loop{scene};
  engine::Input* input = nullptr;
  web::DragProbe* probe = nullptr;
  engine::GlRenderer* renderer = nullptr;
  web::TouchMarker* marker = nullptr;
  web::SdlPointerSource pointers;
  double lastFrameMs = 0;
  double firstFrameMs = -1;  // page time of the first drawn frame
  double frameCostSumMs = 0;
  double frameCostWorstMs = 0;
  long long frames = 0;
  int launches = 0;
  int drawableW = 1, drawableH = 1;
};

// The page hides its loading bar and notes the time. [Units: ms since navigation start]
EM_JS(void, NotifyFirstFrame, (double ms), {
  if (Module.onFirstFrame) Module.onFirstFrame(ms);
});

App* gApp = nullptr;
std::string gStatus;

void UpdateSizes(App& app) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(app.window, &ww, &wh);
  SDL_GL_GetDrawableSize(app.window, &app.drawableW, &app.drawableH);
  app.drawableW = std::max(app.drawableW, 1);
  app.drawableH = std::max(app.drawableH, 1);
  app.pointers.SetDrawableSize(app.drawableW, app.drawableH, std::max(ww, 1), std::max(wh, 1));
  app.renderer->SetViewport(app.drawableW, app.drawableH);
  app.marker->SetViewport(app.drawableW, app.drawableH);
}

void PollEvents(App& app) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (app.pointers.Handle(e, *app.input)) continue;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      app.input->CancelAll();
    }
  }
}

void Frame(void* arg) {
  App& app = *static_cast<App*>(arg);
  double now = emscripten_get_now();
  // The first frame and a frame after a hidden tab both count as one nominal frame.
  double dt = app.lastFrameMs > 0 ? (now - app.lastFrameMs) / 1000.0 : 1.0 / 60.0;
  app.lastFrameMs = now;

  UpdateSizes(app);
  PollEvents(app);
  app.loop.RunFrame(dt, true);
  SDL_GL_SwapWindow(app.window);

  double cost = emscripten_get_now() - now;
  ++app.frames;
  app.frameCostSumMs += cost;
  app.frameCostWorstMs = std::max(app.frameCostWorstMs, cost);
  if (app.firstFrameMs < 0) {
    app.firstFrameMs = emscripten_get_now();
    NotifyFirstFrame(app.firstFrameMs);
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
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "{\"ready\":true,\"frames\":%lld,\"firstFrameMs\":%.1f,\"frameCostMeanMs\":%.4f,"
                "\"frameCostWorstMs\":%.4f,\"drags\":%d,\"moves\":%d,\"dy\":%.1f,\"held\":%s,"
                "\"maxPointers\":%d,\"launches\":%d,\"width\":%d,\"height\":%d}",
                a.frames, a.firstFrameMs, a.frames ? a.frameCostSumMs / a.frames : 0.0,
                a.frameCostWorstMs, a.probe->drags(), a.probe->moves(),
                static_cast<double>(a.probe->dy()), a.probe->held() ? "true" : "false",
                a.probe->maxPointers(), a.launches, a.drawableW, a.drawableH);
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
  app->input = app->scene.AddSystem<engine::Input>();
  app->probe = app->scene.CreateObject("DragProbe")->AddComponent<web::DragProbe>();
  // Until the game's first level runs here, the page shows the render demo.
  engine::GlRenderer::Settings drawing;
  drawing.gles = true;
  drawing.fontFile = STICKFLING_WEB_FONT;
  app->renderer = app->scene.AddSystem<engine::GlRenderer>(app->scene, &app->loop, drawing);
  if (!app->renderer->ok()) {
    std::fprintf(stderr, "stickfling: drawing failed to start: %s\n",
                 app->renderer->error().c_str());
    return 1;
  }
  app::BuildRenderDemo(app->scene);
  app->marker = app->scene.AddSystem<web::TouchMarker>(*app->probe);
  if (!app->marker->Init()) return 1;
  std::printf("stickfling: launch %d, data folder %s\n", app->launches, data.root().c_str());

  gApp = app;
  emscripten_set_main_loop_arg(Frame, app, 0, true);
  return 0;
}
