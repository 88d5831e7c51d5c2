#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct Options {
  bool headless = false;
  int frames = 600;           // frames to run headless [Limit: > 0]
  std::uint64_t seed = 1;
  float frameTime = 1.0f / 60.0f;  // fixed frame time of a headless run [Units: s]
  std::string dataDir;        // empty: the default data folder
  bool help = false;
};

struct ParseResult {
  std::optional<Options> options;  // empty when the command line is wrong
  std::string error;               // what was wrong, for the usage message
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
