/*
 * Checks text for depth before parsing it, and searches a parsed value for oversized numbers. Both
 * refusals and parse failures leave ParseJson as an empty optional, with the reason prefixed by
 * the source name.
 */
#include "engine/core/json_reader.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Counts brackets outside string literals without checking that they pair up: {"a":"[["} has depth
// 1.
int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        // The character after a backslash is skipped, so an escaped quote does not end the string.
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
      // A stray closer leaves depth at 0; going negative would hide later nesting.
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
    // With exceptions switched off, a syntax error comes back as a discarded value.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return fail("not valid JSON");
    return j;
  } catch (const std::exception& e) {
    return fail(std::string("not readable (") + e.what() + ")");
  }
}

std::optional<std::string> FindNumberBeyond(const Json& j, double limit, const std::string& path) {
  if (j.is_number()) {
    const double d = j.get<double>();
    // Negated so that NaN, which fails every comparison, is reported too; a size equal to the
    // limit passes.
    if (!(std::abs(d) <= limit)) return path;
    return std::nullopt;
  }
  if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (auto at = FindNumberBeyond(j[i], limit, path + "[" + std::to_string(i) + "]")) return at;
    }
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (auto at = FindNumberBeyond(it.value(), limit, path + "." + it.key())) return at;
    }
  }
  return std::nullopt;
}

}  // namespace engine
