#pragma once
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Silent };  // Silent: a minimum that drops every line

// One line to the console (stderr for warnings and errors).
void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view m) {
  Log(LogLevel::Info, m);
}
inline void LogWarning(std::string_view m) {
  Log(LogLevel::Warning, m);
}
inline void LogError(std::string_view m) {
  Log(LogLevel::Error, m);
}
// Lines below `minimum` are dropped from then on (a run that prints a report of its own).
void SetLogLevel(LogLevel minimum);
// Bad data is reported once per `key` (say, a template name), however often it is met.
void LogOnce(LogLevel level, std::string_view key, std::string_view message);

}  // namespace engine
