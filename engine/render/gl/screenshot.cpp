/*
 * Reads the framebuffer back and saves it as a PNG. The bottom-up RGBA rows from ReadPixels go to
 * SavePng, which has ScreenImage flip them and drop the alpha before writing. Only ReadPixels
 * touches GL.
 */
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

std::vector<std::uint8_t> ScreenImage(int width, int height,
                                      const std::vector<std::uint8_t>& bottomUpRgba) {
  std::vector<std::uint8_t> rgb;
  // A size that is not positive, or a buffer too short for it, gives an empty result.
  if (width <= 0 || height <= 0 ||
      bottomUpRgba.size() < static_cast<std::size_t>(width) * height * 4)
    return rgb;
  rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  // With three rows, the order is 2, 1, 0.
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* row = bottomUpRgba.data() + static_cast<std::size_t>(y) * width * 4;
    for (const std::uint8_t* px = row; px != row + static_cast<std::size_t>(width) * 4; px += 4)
      rgb.insert(rgb.end(), px, px + 3);
  }
  return rgb;
}

bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
             std::string* error) {
  // The same test as in ScreenImage, so the writer never gets an empty buffer.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    if (error) *error = "no picture to save";
    return false;
  }
  const std::vector<std::uint8_t> rgb = ScreenImage(width, height, rgba);
  // The stride is width * 3 because the rows have no padding.
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    if (error) *error = "could not write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
