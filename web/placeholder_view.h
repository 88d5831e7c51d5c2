#pragma once
#include <GLES3/gl3.h>

#include "engine/core/scene_system.h"

namespace web {

class DragProbe;

// Draws until the engine's renderer is linked into the page: a clear colour that shifts while a
// finger is down and a square under the finger. Needs a current WebGL2 context for its lifetime.
class PlaceholderView : public engine::SceneSystem {
 public:
  explicit PlaceholderView(const DragProbe& probe) : probe_(probe) {}
  ~PlaceholderView() override;
  PlaceholderView(const PlaceholderView&) = delete;
  PlaceholderView& operator=(const PlaceholderView&) = delete;

  // False (with the GL log on stderr) when the shader does not build.
  bool Init();
  // The drawable size of this frame. [Units: px] [Limit: > 0]
  void SetViewport(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void Draw() override;

 private:
  const DragProbe& probe_;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint centreLoc_ = -1, halfSizeLoc_ = -1, colourLoc_ = -1;
  int width_ = 1, height_ = 1;
};

}  // namespace web
