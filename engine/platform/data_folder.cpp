/*
 * Chooses, creates and builds paths into the folder that holds the program's persistent data.
 */
#include "engine/platform/data_folder.h"

#include <cassert>
#include <cstdlib>
#include <system_error>

namespace engine {

DataFolder DataFolder::Default(const std::string& appName) {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return DataFolder(std::filesystem::path(xdg) / appName);
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return DataFolder(std::filesystem::path(home) / ".local" / "share" / appName);
  }
  return DataFolder(std::filesystem::current_path() / (appName + "-data"));
}

bool DataFolder::Ensure(std::string* error) const {
  std::error_code ec;
  std::filesystem::create_directories(root_, ec);
  // create_directories returns false for a folder that already exists, so success is judged by the
  // error code and by what is there.
  if (ec || !std::filesystem::is_directory(root_, ec)) {
    if (error) *error = "cannot create data folder " + root_.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& relative) const {
  // Joining an absolute path would discard root_ altogether.
  assert(!relative.is_absolute() && "data folder paths are relative to the folder");
  for (const auto& part : relative) {
    // Compares whole components, so a name such as "a..b" is accepted.
    assert(part != ".." && "data folder paths must not climb out of the folder");
    (void)part;
  }
  return root_ / relative;
}

}  // namespace engine
