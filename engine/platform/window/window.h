#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/platform/window/pointer_mapping.h"

struct SDL_Window;

namespace engine {

class Input;

struct WindowSettings {
  std::string title = "stickfling";
  int width = 540;  // [Units: px] portrait by default
  int height = 960;
  bool resizable = true;
  bool hidden = false;         // for screenshots: draw without showing anything
  bool offscreen = false;      // force SDL's offscreen driver (no display needed)
  int swapInterval = 1;        // 0: no vsync, 1: every refresh, -1: adaptive when available
  float targetFrameRate = 60;  // [Units: 1/s] 0: no cap beyond the swap interval
};

// Frame pacing without vsync: how long to sleep so a frame lasts 1 / targetFrameRate.
// [Units: s] Never negative.
double FrameCapSleep(double frameStartSeconds, double nowSeconds, float targetFrameRate);

// The SDL2 window with an OpenGL 3.3 core context. Falls back to the offscreen driver when no
// display can be opened. Pointer events go to the Input given to PollEvents.
class Window {
 public:
  // nullptr with `error` set when neither a display nor the offscreen driver gives GL 3.3.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every queued event: pointers to `input` (may be null), focus, resize, quit.
  // `imguiEvent` sees each event first; returning true keeps it away from the game.
  void PollEvents(Input* input, bool (*imguiEvent)(const void* sdlEvent) = nullptr);
  // Waits for events while paused, so a background window costs nothing.
  void WaitEvents(int timeoutMs);
  void Swap();
  // Changes the swap interval (0, 1, or -1 for adaptive sync where available) and the frame
  // cap at run time.
  void SetFramePolicy(int swapInterval, float targetFrameRate);
  // Sleeps the rest of the frame when the swap interval does not already pace it.
  void PaceFrame(double frameStartSeconds);

  static double Now();  // [Units: s] monotonic

  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  // Lost focus: the game pauses and every pointer was cancelled.
  bool paused() const { return paused_; }
  Vec2 size() const;          // [Units: px] window
  Vec2 drawableSize() const;  // [Units: px] framebuffer
  const std::string& videoDriver() const { return driver_; }
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }
  // The ImGui panel toggle (F1).
  bool panelToggled() {
    bool t = panelToggle_;
    panelToggle_ = false;
    return t;
  }
  // Escape went down since the last call. The app decides what it means (a pause that asks
  // before quitting); the window's close button still quits at once.
  bool escapePressed() {
    bool e = escape_;
    escape_ = false;
    return e;
  }

 private:
  Window() = default;
  void Handle(const void* event, Input* input, bool (*imguiEvent)(const void*));

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  WindowSettings settings_;
  PointerMapper pointers_;
  std::string driver_;
  bool quit_ = false;
  bool paused_ = false;
  bool vsync_ = false;
  bool panelToggle_ = false;
  bool escape_ = false;
};

}  // namespace engine
