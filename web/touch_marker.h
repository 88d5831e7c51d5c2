#pragma once
#include <GLES3/gl3.h>

#include "engine/core/scene_system.h"
#include "engine/render/gl/gl_program.h"

namespace web {

struct DragFigures;

// A square under the finger, drawn over the finished frame while it is down: the player sees the
// touch land, and the browser test finds it on screen. Needs a current WebGL2 context for its
// lifetime; add it after the renderer so it draws last.
class TouchMarker : public engine::SceneSystem {
 public:
  explicit TouchMarker(const DragFigures& figures) : figures_(figures) {}
  ~TouchMarker() override;
  TouchMarker(const TouchMarker&) = delete;
  TouchMarker& operator=(const TouchMarker&) = delete;

  // False (with the GL log on stderr) when the shader does not build.
  bool Init();
  // The drawable size of this frame. [Units: px] [Limit: > 0]
  void SetViewport(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void Draw() override;

 private:
  const DragFigures& figures_;
  engine::gl::Program program_;
  GLuint vao_ = 0, vbo_ = 0;
  GLint centreLoc_ = -1, halfSizeLoc_ = -1, colourLoc_ = -1;
  int width_ = 1, height_ = 1;
};

}  // namespace web
