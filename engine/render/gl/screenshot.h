#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA8 of the bound framebuffer's colour, rows bottom-up as GL gives them. Needs a current GL
// context.
std::vector<std::uint8_t> ReadPixels(int width, int height);
// The picture as the screen shows it: RGB8 rows top row first. The framebuffer's alpha is left
// out; a blended pixel keeps what blending left in it, which the screen never shows.
std::vector<std::uint8_t> ScreenImage(int width, int height,
                                      const std::vector<std::uint8_t>& bottomUpRgba);
// Writes RGBA8 rows (bottom-up) as an opaque PNG, top row first as image viewers expect. False
// with `error` set when the file cannot be written.
bool SavePng(const std::string& path, int width, int height,
             const std::vector<std::uint8_t>& bottomUpRgba, std::string* error);

}  // namespace engine
