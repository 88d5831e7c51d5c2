#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/template_registry.h"

namespace game {

// Registers one template per data file of `folder`: each .json file is read with
// `load(path, &error)` (an optional description with a `name`), and its template builds with
// `build(scene, description)`. A file that is wrong is reported with its `kind` and skipped.
// Returns the names registered, sorted.
template <class Load, class Build>
std::vector<std::string> RegisterTemplatesFromFolder(engine::TemplateRegistry& registry,
                                                     const std::filesystem::path& folder,
                                                     const char* kind, Load load, Build build) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".json") continue;
    std::string error;
    auto description = load(entry.path(), &error);
    if (!description) {
      engine::LogError(std::string(kind) + " skipped: " + error);
      continue;
    }
    names.push_back(description->name);
    registry.Add(description->name,
                 [d = *description, build](engine::Scene& scene) { return build(scene, d); });
  }
  if (ec) {
    engine::LogError(std::string(kind) + " folder " + folder.string() +
                     " cannot be read: " + ec.message());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace game
