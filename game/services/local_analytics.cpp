/*
 * Implements the analytics calls by writing each one to an event log. A method builds JSON fields
 * for the file and a text line for the console, then passes both to Write under the source
 * "analytics". The two Name overloads supply the words for enum values in both forms. log_ is used
 * without a test, so it must be set before the first call.
 */
#include "game/services/local_analytics.h"

namespace game {

namespace {
const char* Name(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  // Reached just by a value outside the enum, such as one made by a cast; the event is still
  // written.
  return "?";
}
const char* Name(ErrorSeverity s) {
  switch (s) {
    case ErrorSeverity::Debug:
      return "Debug";
    case ErrorSeverity::Info:
      return "Info";
    case ErrorSeverity::Warning:
      return "Warning";
    case ErrorSeverity::Error:
      return "Error";
    case ErrorSeverity::Critical:
      return "Critical";
  }
  return "?";
}
}  // namespace

void LocalAnalytics::Initialize() {
  // The count does not guard anything: a repeated call is logged again.
  ++initializeCount_;
  log_->Write("analytics", "initialize", nlohmann::json::object(), "analytics: initialized");
}

void LocalAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& first,
                                      const std::string& second) {
  log_->Write("analytics", "progression",
              {{"status", Name(status)}, {"first", first}, {"second", second}},
              std::string("analytics: progression ") + Name(status) + " " + first + " " + second);
}

void LocalAnalytics::DesignEvent(const std::string& name, std::optional<float> value) {
  nlohmann::json fields = {{"name", name}};
  std::string text = "analytics: design " + name;
  // Without a value the key is left out, so a reader of the log can tell "none" from 0.
  if (value) {
    fields["value"] = *value;
    // std::to_string prints six decimals, so 2.5 reads 2.500000 here while the JSON field stays a
    // number.
    text += " " + std::to_string(*value);
  }
  log_->Write("analytics", "design", std::move(fields), text);
}

void LocalAnalytics::ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                   const std::string& itemType, const std::string& itemId) {
  // Whatever is not Source is written as Sink, so a third flow would need its own word here.
  const char* f = flow == ResourceFlow::Source ? "Source" : "Sink";
  log_->Write("analytics", "resource",
              {{"flow", f},
               {"currency", currency},
               {"amount", amount},
               {"itemType", itemType},
               {"itemId", itemId}},
              std::string("analytics: resource ") + f + " " + currency + " " +
                  std::to_string(amount) + " " + itemType + " " + itemId);
}

void LocalAnalytics::ErrorEvent(ErrorSeverity severity, const std::string& text) {
  // The severity is just recorded: Debug and Critical take the same path and neither is filtered.
  log_->Write("analytics", "error", {{"severity", Name(severity)}, {"text", text}},
              std::string("analytics: error ") + Name(severity) + " " + text);
}

}  // namespace game
