/*
 * Owns the SDL window and its GL context, and turns the SDL event queue into pointer events and
 * flags. Open sets up video, window, context and frame policy in that order. PollEvents and
 * WaitEvents both pass events to Handle, which sets the quit, pause, panel and escape flags and
 * sends the remaining pointer events through pointers_ to the Input. Swap and PaceFrame end a
 * frame, and share with SetFramePolicy the choice between vsync and sleeping.
 */
#include "engine/platform/window/window.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/input.h"

namespace engine {

double FrameCapSleep(double frameStart, double now, float targetFrameRate) {
  // Written as a negation so that NaN, like zero and negative rates, means no cap.
  if (!(targetFrameRate > 0)) return 0;
  // At 50 frames per second, a frame begun at 10.000 s and checked at 10.005 s has 0.015 s left. A
  // late frame gives a negative value, which becomes 0.
  double left = frameStart + 1.0 / targetFrameRate - now;
  return left > 0 ? left : 0;
}

double Window::Now() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

namespace {

bool InitVideo(bool forceOffscreen, std::string* error) {
  if (forceOffscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  // Copied now because the second attempt can replace SDL's error text, and the final message
  // reports both.
  std::string first = SDL_GetError();
  // No display at all (CI, a server): the offscreen driver still gives GL through EGL.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  if (error) *error = "no video device (" + first + "; offscreen: " + SDL_GetError() + ")";
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& s, std::string* error) {
  if (!InitVideo(s.offscreen, error)) return nullptr;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | (s.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                 (s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  // Created before the SDL window so that the early returns below run the destructor, which frees
  // whatever exists by then and shuts video down.
  std::unique_ptr<Window> w(new Window());
  w->settings_ = s;
  w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                s.width, s.height, flags);
  if (!w->window_) {
    if (error) *error = std::string("window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    if (error) *error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
  w->SetFramePolicy(s.swapInterval, s.targetFrameRate);
  return w;
}

Window::~Window() {
  // The context goes before its window, and both before SDL itself. Either may be null after a
  // failed Open.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

Vec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

Vec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::Handle(const void* raw, Input* input, bool (*imguiEvent)(const void*)) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  // ImGui is shown the event first, but its claim is checked only after the switch, so focus, quit
  // and key handling happen regardless.
  bool taken = imguiEvent && imguiEvent(raw);
  if (PointerMapper::CancelsEverything(e)) {
    // Gestures in progress are dropped, never finished later: a pull let go while the window
    // was away must not fire when it comes back.
    if (input) input->CancelAll();
    pointers_.Reset();
  }
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        paused_ = true;
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        paused_ = false;
      }
      if (e.window.event != SDL_WINDOWEVENT_LEAVE) return;
      // A held mouse that leaves is cancelled by the mapping, whatever the panel took.
      for (const PointerEvent& p : pointers_.Map(e, size())) {
        if (input) input->Push(p);
      }
      return;
    case SDL_KEYDOWN:
      // Key repeats are skipped, so holding F1 toggles the panel once. The flag stays set until
      // panelToggled reads it.
      if (e.key.keysym.sym == SDLK_F1 && !e.key.repeat) panelToggle_ = true;
      if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) escape_ = true;
      return;
    default:
      break;
  }
  if (taken) return;
  for (const PointerEvent& p : pointers_.Map(e, size())) {
    if (input) input->Push(p);
  }
}

void Window::PollEvents(Input* input, bool (*imguiEvent)(const void*)) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(&e, input, imguiEvent);
}

void Window::WaitEvents(int timeoutMs) {
  SDL_Event e;
  // Handles at most one event per call; others stay queued. Focus gained arrives here too, which
  // is how paused_ clears during a wait.
  if (SDL_WaitEventTimeout(&e, timeoutMs)) {
    Handle(&e, nullptr, nullptr);
  }
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

void Window::SetFramePolicy(int swapInterval, float targetFrameRate) {
  settings_.swapInterval = swapInterval;
  settings_.targetFrameRate = targetFrameRate;
  // -1 asks for adaptive sync (late frames are not held for the next refresh); drivers without
  // it get ordinary vertical sync, and failing that none: PaceFrame then caps the rate.
  vsync_ = swapInterval != 0 && SDL_GL_SetSwapInterval(swapInterval) == 0;
  // An interval of -1 can take three steps: -1, then 1, then 0. vsync_ ends up true only if one of
  // the first two was accepted.
  if (!vsync_ && swapInterval == -1) vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync_) SDL_GL_SetSwapInterval(0);
}

void Window::PaceFrame(double frameStart) {
  // Vsync alone paces targets of 60 and above. A lower target sleeps even with vsync: at 30, a
  // frame that took 10 ms sleeps about 23 ms more.
  if (vsync_ && settings_.targetFrameRate >= 60) return;
  double sleep = FrameCapSleep(frameStart, Now(), settings_.targetFrameRate);
  if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

}  // namespace engine
