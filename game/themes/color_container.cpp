/*
 * Turns theme JSON files into ColorContainer records with their sky materials ready. The folder
 * loader gathers and sorts the paths, then passes each to the single-file loader, so a bad file
 * costs only its own entry.
 */
#include "game/themes/color_container.h"

#include <algorithm>
#include <system_error>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/render/material.h"

namespace game {

// The material is built once and kept, so a later change to `sky` does not reach it. Copies of the
// container made afterwards share it.
std::shared_ptr<engine::Material> ColorContainer::SkyBoxMat() {
  if (!skyBoxMat) {
    skyBoxMat = std::make_shared<engine::Material>(name + "Sky", engine::ShaderKind::Sky);
    skyBoxMat->SetColor("_ColorTop", sky.top);
    skyBoxMat->SetColor("_ColorMid", sky.middle);
    skyBoxMat->SetColor("_ColorBot", sky.bottom);
    skyBoxMat->SetFloat("_Middle", sky.middlePosition);
  }
  return skyBoxMat;
}

std::optional<ColorContainer> LoadColorContainer(const std::filesystem::path& file,
                                                 std::string* error) {
  auto text = engine::ReadWholeFile(file);
  if (!text) {
    if (error) *error = "theme file " + file.string() + " cannot be read";
    return std::nullopt;
  }
  ColorContainer theme;
  if (!engine::ParseJsonRecord(*text, theme, file.filename().string(), error)) return std::nullopt;
  // The name has to be settled before the sky is built, because the material's name starts with
  // it.
  if (theme.name.empty()) theme.name = file.stem().string();
  theme.SkyBoxMat();
  return theme;
}

std::vector<ColorContainer> LoadColorContainers(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  // With an error code, a folder that cannot be opened gives an end iterator instead of an
  // exception, and the result is empty.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  }
  if (ec) {
    engine::LogOnce(engine::LogLevel::Error, "themes-folder:" + folder.string(),
                    "theme folder " + folder.string() + " cannot be listed: " + ec.message());
  }
  // Directory order is unspecified. Paths compare as text, so 10.json sorts before 2.json; numbers
  // need leading zeros.
  std::sort(files.begin(), files.end());
  std::vector<ColorContainer> out;
  for (const auto& f : files) {
    std::string error;
    if (auto theme = LoadColorContainer(f, &error)) {
      out.push_back(std::move(*theme));
    } else {
      engine::LogOnce(engine::LogLevel::Error, "theme:" + f.string(),
                      error + "; the theme is left out");
    }
  }
  return out;
}

}  // namespace game
