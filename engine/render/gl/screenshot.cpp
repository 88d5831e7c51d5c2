#include "engine/render/gl/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace engine {

std::vector<std::uint8_t> ReadPixels(int width, int height) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
             std::string* error) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    if (error) *error = "no picture to save";
    return false;
  }
  const int stride = width * 4;
  // Start at the last row and step backwards: the PNG comes out top row first.
  const std::uint8_t* last = rgba.data() + static_cast<std::size_t>(height - 1) * stride;
  if (!stbi_write_png(path.c_str(), width, height, 4, last, -stride)) {
    if (error) *error = "could not write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
