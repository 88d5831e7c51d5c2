/*
 * Filters lines by a process-wide minimum level and writes the rest to the console.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <set>

namespace engine {

namespace {
LogLevel g_minimum = LogLevel::Info;
}

void SetLogLevel(LogLevel minimum) {
  g_minimum = minimum;
}

void Log(LogLevel level, std::string_view message) {
  // Relies on the enumerators' order: Silent ranks above Error.
  if (static_cast<int>(level) < static_cast<int>(g_minimum)) return;
  std::FILE* out = level == LogLevel::Info ? stdout : stderr;
  const char* prefix =
      level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
  // The explicit length is needed because a string_view need not end in a null.
  std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
  std::fflush(out);
}

void LogOnce(LogLevel level, std::string_view key, std::string_view message) {
  static std::set<std::string, std::less<>> seen;
  if (seen.find(key) != seen.end()) return;
  // The key is used up even if Log then drops the line.
  seen.emplace(key);
  Log(level, message);
}

}  // namespace engine
