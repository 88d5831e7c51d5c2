/*
 * Sends each event to the console and, as one JSON line, to a file. Write builds the line first
 * because RotateIfFull needs its size, and rotates before opening the stream so that the line
 * lands in the new file. Both failure paths share reportedFailure_, so one log object warns once.
 */
#include "game/services/event_log.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace game {

void EventLog::Write(const std::string& source, const std::string& event, nlohmann::json fields,
                     const std::string& consoleLine) {
  if (echo_) engine::LogInfo(consoleLine);
  if (file_.empty()) return;
  // Setting a named key on an array or a number would throw.
  if (!fields.is_object()) fields = nlohmann::json::object();
  fields["source"] = source;
  fields["event"] = event;
  const std::string line = fields.dump() + '\n';
  RotateIfFull(line.size());
  // One whole line per write: a crash can cut at most the last line, which readers skip.
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << line;
  out.flush();
  if (!out && !reportedFailure_) {
    reportedFailure_ = true;
    engine::LogWarning("event log " + file_.string() +
                       " cannot be written; events go to the console only");
  }
}

void EventLog::RotateIfFull(std::size_t nextLine) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file_, ec);
  // A missing file sets `ec`, and an empty one has nothing to keep. At a limit of 262144 bytes,
  // 262000 plus a 200-byte line rotates.
  if (ec || size == 0 || size + nextLine <= maxBytes_) return;
  std::filesystem::path old = file_;
  old += ".1";
  std::filesystem::rename(file_, old, ec);
  if (ec && !reportedFailure_) {
    reportedFailure_ = true;
    engine::LogWarning("event log " + file_.string() + " cannot be rotated: " + ec.message());
  }
}

}  // namespace game
