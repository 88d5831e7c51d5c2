#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/render/gl/gl_renderer.h"

namespace engine {
class Input;
}  // namespace engine

namespace app {

// A scene the window shows, with its frame loop, pointer input, canvas routing and renderer.
struct Stage {
  std::unique_ptr<engine::Scene> scene;
  std::unique_ptr<engine::Loop> loop;
  engine::Input* input = nullptr;
  engine::GlRenderer* renderer = nullptr;

  // Null, with `error` set, when the renderer cannot start.
  static std::unique_ptr<Stage> Create(std::uint64_t seed, std::string* error,
                                       const engine::GlRenderer::Settings& drawing = {});
  // Sizes the renderer and every canvas to the drawable, then runs one drawn frame.
  void RunFrame(double dt, int drawableWidth, int drawableHeight);
};

}  // namespace app
