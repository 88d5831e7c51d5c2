#include "game/services/event_log.h"

#include <cstdio>
#include <fstream>

#include "engine/core/log.h"

namespace game {

void EventLog::Write(const std::string& source, const std::string& event, nlohmann::json fields,
                     const std::string& consoleLine) {
  if (echo_) engine::LogInfo(consoleLine);
  if (file_.empty()) return;
  if (!fields.is_object()) fields = nlohmann::json::object();
  fields["source"] = source;
  fields["event"] = event;
  // One whole line per write: a crash can cut at most the last line, which readers skip.
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << fields.dump() << '\n';
  out.flush();
  if (!out && !reportedFailure_) {
    reportedFailure_ = true;
    engine::LogWarning("event log " + file_.string() +
                       " cannot be written; events go to the console only");
  }
}

}  // namespace game
