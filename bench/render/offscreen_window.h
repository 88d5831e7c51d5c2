#pragma once
// The hidden window the drawn benchmarks render into: 540 × 960, the offscreen driver so that no
// display is needed, no vsync so that a frame is not held back.
#include <memory>
#include <string>

#include "engine/platform/window/window.h"

namespace bench {

inline constexpr int kWidth = 540, kHeight = 960;  // [Units: px]

// nullptr with `error` set when no GL context could be had.
inline std::unique_ptr<engine::Window> OpenOffscreenWindow(std::string* error) {
  engine::WindowSettings ws;
  ws.width = kWidth;
  ws.height = kHeight;
  ws.hidden = true;
  ws.offscreen = true;
  ws.swapInterval = 0;
  return engine::Window::Open(ws, error);
}

}  // namespace bench
