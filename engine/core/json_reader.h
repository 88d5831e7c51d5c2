#pragma once
// Reading JSON that comes from outside the program (assets, stored records, the remote
// configuration) under one rule: nesting is limited, nothing throws out, and a bad member is
// reported once with its path ("USER_DATA.sound: expected a boolean, got number").
//
//   auto j = ParseJson(text, "USER_DATA", &error);        // none for broken or too deep text
//   ReadJson(*j, arena, "arena_1.json", &error);            // all or nothing (our own assets)
//   auto problems = ReadJsonMembers(*j, user, "USER_DATA"); // member by member (stored, remote)
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_record.h"

namespace engine {

// Deeper text is refused before it is parsed: copying, dumping and destroying a value recurse.
inline constexpr int kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in `text`; counting stops once past `limit`.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// Parses `text`; none, with `error` naming `source`, for text that is not JSON or nests too deep.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text, const std::string& source,
                                            std::string* error);

// The path of the first number in `j` whose size is above `limit` (say, a piece of an arena a
// thousand kilometres wide, which the game would try to build and bake), or none.
std::optional<std::string> FindNumberBeyond(const Json& j, double limit, const std::string& path);

// Fills `out` from `j` whole, or leaves it as it was and sets `error` to the first problem.
template <class T>
[[nodiscard]] bool ReadJson(const Json& j, T& out, const std::string& source, std::string* error) {
  try {
    T value = out;
    json_detail::Read(j, value, source);
    out = std::move(value);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

// Fills the record `record` from the object `j` one member at a time: a member that does not
// read keeps the value it had, and one line per such member is returned.
template <class T>
std::vector<std::string> ReadJsonMembers(const Json& j, T& record, const std::string& source) {
  std::vector<std::string> problems;
  if (!j.is_object()) {
    problems.push_back(source + ": expected an object, got " + j.type_name());
    return problems;
  }
  auto visit = [&](const char* name, auto& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    std::string error;
    if (!ReadJson(*it, field, source + "." + name, &error)) problems.push_back(error);
  };
  record.Fields(visit);
  return problems;
}

// Text straight to a whole record: ParseJson, then ReadJson.
template <class T>
[[nodiscard]] bool ParseJsonRecord(std::string_view text, T& out, const std::string& source,
                                   std::string* error) {
  auto j = ParseJson(text, source, error);
  return j && ReadJson(*j, out, source, error);
}

}  // namespace engine
