#pragma once
// GPU time per pass from timer queries. Include after <epoxy/gl.h>.
#include <epoxy/gl.h>

#include <array>

#include "engine/render/gl/gl_renderer.h"

namespace engine::gl {

// One query per pass, begun and ended around it. Timer queries do not nest, so passes are
// timed one after the other. Without timer queries (GLES) every call does nothing.
class PassTimers {
 public:
  static constexpr int kPasses = static_cast<int>(GlRenderer::Pass::Count);

  PassTimers() = default;
  PassTimers(const PassTimers&) = delete;
  PassTimers& operator=(const PassTimers&) = delete;
  ~PassTimers();

  // False when this context has no timer queries; the timers then stay off.
  bool Init(bool gles);
  bool ok() const { return ok_; }
  void Begin(GlRenderer::Pass pass);
  void End();
  // Waits for the frame's queries and writes their times; passes not run read 0. [Units: ms]
  void Collect(double (&ms)[kPasses]);

 private:
  bool ok_ = false;
  int open_ = -1;
  std::array<GLuint, kPasses> queries_{};
  std::array<bool, kPasses> ran_{};
};

}  // namespace engine::gl
