#include "engine/core/json_reader.h"

#include <algorithm>

namespace engine {

int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

std::optional<Json> ParseJson(std::string_view text, const std::string& source,
                              std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Json> {
    if (error) *error = source + ": " + why;
    return std::nullopt;
  };
  if (JsonNestingDepth(text) > kMaxJsonDepth)
    return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  try {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not valid JSON");
    return j;
  } catch (const std::exception& e) {
    return fail(std::string("not readable (") + e.what() + ")");
  }
}

}  // namespace engine
