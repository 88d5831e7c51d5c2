#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The persistent data folder: where progress, preferences and logs live.
// Default: $XDG_DATA_HOME/stickfling, else $HOME/.local/share/stickfling, else ./stickfling-data.
// `--data-dir DIR` replaces it.
class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
  static DataFolder Default(const std::string& appName = "stickfling");

  const std::filesystem::path& root() const { return root_; }
  // Creates the folder (and parents) when missing; false with `error` set when it cannot.
  [[nodiscard]] bool Ensure(std::string* error = nullptr) const;
  // A path inside the folder. `relative` must stay inside it (no "..", not absolute).
  std::filesystem::path Resolve(const std::filesystem::path& relative) const;

 private:
  std::filesystem::path root_;
};

}  // namespace engine
