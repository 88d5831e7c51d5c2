#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA8 of the bound framebuffer's colour, rows bottom-up as GL gives them. Needs a current GL
// context.
std::vector<std::uint8_t> ReadPixels(int width, int height);
// Writes RGBA8 rows (bottom-up) as a PNG, top row first as image viewers expect. False with
// `error` set when the file cannot be written.
bool SavePng(const std::string& path, int width, int height,
             const std::vector<std::uint8_t>& bottomUpRgba, std::string* error);

}  // namespace engine
