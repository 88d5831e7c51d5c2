#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// Where the local service stand-ins report what they were asked: one console line per event,
// and one JSON object per line appended to a log file in the data folder. The file is kept
// small: past `maxBytes` it becomes "<file>.1" (replacing the older one) and a new file starts.
class EventLog {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = std::uintmax_t{256} * 1024;

  // An empty path logs to the console only.
  explicit EventLog(std::filesystem::path file = {}, std::uintmax_t maxBytes = kDefaultMaxBytes)
      : file_(std::move(file)), maxBytes_(maxBytes) {}

  // `fields` gets "source" and "event" added; `consoleLine` is printed as it is.
  void Write(const std::string& source, const std::string& event, nlohmann::json fields,
             const std::string& consoleLine);
  const std::filesystem::path& file() const { return file_; }
  void SetEchoToConsole(bool echo) { echo_ = echo; }

 private:
  std::filesystem::path file_;
  void RotateIfFull(std::size_t nextLine);

  std::uintmax_t maxBytes_;
  bool echo_ = true;
  bool reportedFailure_ = false;
};

}  // namespace game
