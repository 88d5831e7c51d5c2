/*
 * Times render passes on the GPU, with one elapsed-time query per pass. Begin closes the query
 * still open before it starts the next; Collect closes the last one and reads those that ran.
 * Until Init succeeds, Collect writes zeros and the other calls do nothing.
 */
#include "engine/render/gl/gl_pass_timers.h"

namespace engine::gl {

PassTimers::~PassTimers() {
  if (ok_) glDeleteQueries(kPasses, queries_.data());
}

#ifdef __EMSCRIPTEN__
// WebGL has no timer queries: the timers stay off and nothing below reaches GL.
bool PassTimers::Init(bool /*gles*/) {
  return false;
}
void PassTimers::Begin(GlRenderer::Pass /*pass*/) {}
void PassTimers::End() {}
void PassTimers::Collect(double (&ms)[kPasses]) {
  for (double& m : ms) m = 0;
}
#else
bool PassTimers::Init(bool gles) {
  // Core since 3.3; GLES does not have them.
  ok_ = !gles && (epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query"));
  if (ok_) glGenQueries(kPasses, queries_.data());
  return ok_;
}

void PassTimers::Begin(GlRenderer::Pass pass) {
  if (!ok_) return;
  End();
  open_ = static_cast<int>(pass);
  ran_[static_cast<std::size_t>(open_)] = true;
  glBeginQuery(GL_TIME_ELAPSED, queries_[static_cast<std::size_t>(open_)]);
}

void PassTimers::End() {
  if (!ok_ || open_ < 0) return;
  glEndQuery(GL_TIME_ELAPSED);
  open_ = -1;
}

void PassTimers::Collect(double (&ms)[kPasses]) {
  // The last pass has no Begin after it to close its query.
  End();
  for (int i = 0; i < kPasses; ++i) {
    const auto at = static_cast<std::size_t>(i);
    ms[i] = 0;
    if (!ok_ || !ran_[at]) continue;
    GLuint64 ns = 0;
    glGetQueryObjectui64v(queries_[at], GL_QUERY_RESULT, &ns);
    // Nanoseconds to milliseconds: 2,500,000 becomes 2.5.
    ms[i] = static_cast<double>(ns) * 1e-6;
    // Cleared so that a pass left out of the next frame reads 0.
    ran_[at] = false;
  }
}
#endif

}  // namespace engine::gl
