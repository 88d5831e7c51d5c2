#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// Where the local service stand-ins report what they were asked: one console line per event,
// and one JSON object per line appended to a log file in the data folder.
class EventLog {
 public:
  // An empty path logs to the console only.
  explicit EventLog(std::filesystem::path file = {}) : file_(std::move(file)) {}

  // `fields` gets "source" and "event" added; `consoleLine` is printed as it is.
  void Write(const std::string& source, const std::string& event, nlohmann::json fields,
             const std::string& consoleLine);
  const std::filesystem::path& file() const { return file_; }
  void SetEchoToConsole(bool echo) { echo_ = echo; }

 private:
  std::filesystem::path file_;
  bool echo_ = true;
  bool reportedFailure_ = false;
};

}  // namespace game
