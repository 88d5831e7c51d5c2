/*
 * Turns a JSON text into a damaged one, with each choice drawn from a single seeded number
 * sequence. Mutate applies several rounds, each working on the result of the one before, either on
 * the raw bytes or on the parsed tree. Byte rounds mostly break the syntax, while tree rounds keep
 * it valid and put wrong values behind it. A tree round falls back to bytes when the text no
 * longer parses or nests too deep, so earlier damage never stops later rounds. Adding or
 * reordering a draw changes all results after it for the same seed.
 */
#include "mutator.h"

#include <array>
#include <limits>
#include <string_view>

#include "engine/core/json_reader.h"

namespace fuzz {

std::uint64_t Mutator::Next() {
  // splitmix64: the same sequence on every machine.
  state_ += 0x9e3779b97f4a7c15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::string Mutator::Mutate(const std::string& text) {
  std::string out = text;
  // One to four rounds, about a third of them on bytes.
  const std::size_t rounds = 1 + Below(4);
  for (std::size_t i = 0; i < rounds; ++i) out = Below(3) == 0 ? MutateBytes(out) : MutateTree(out);
  return out;
}

std::string Mutator::MutateBytes(std::string text) {
  // Below needs a number above zero, and a cut in an earlier round can leave nothing to pick from.
  if (text.empty()) return "{";
  const std::size_t at = Below(text.size());
  switch (Below(6)) {
    case 0:
      text[at] = static_cast<char>(text[at] ^ (1 << Below(8)));
      break;
    case 1:
      text.resize(at);
      break;
    case 2:
      text.erase(at, 1 + Below(32));
      break;
    case 3:
      text.insert(at, text.substr(at, 1 + Below(64)));
      break;
    case 4: {
      // The zero byte is given with its length, as it would otherwise end the string and leave an
      // empty token.
      static const std::array<std::string_view, 10> tokens = {"9999999999999999999999",
                                                              "-2147483649",
                                                              "1e400",
                                                              "-0",
                                                              "null",
                                                              "[",
                                                              "{\"\":",
                                                              "\"\\ud800\"",
                                                              std::string_view("\0", 1),
                                                              ","};
      text.insert(at, tokens[Below(tokens.size())]);
      break;
    }
    default: {
      // Between 10 and 5009 opening brackets with none to close them, aimed at parsers that
      // recurse.
      const std::size_t deep = 10 + Below(5000);
      text.insert(at, std::string(deep, Below(2) ? '[' : '{'));
      break;
    }
  }
  return text;
}

engine::Json Mutator::OddValue() {
  switch (Below(14)) {
    case 0:
      return nullptr;
    case 1:
      return Below(2) == 0;
    case 2:
      return std::numeric_limits<std::int64_t>::max();
    case 3:
      return std::numeric_limits<std::int64_t>::min();
    case 4:
      return std::numeric_limits<int>::max();
    case 5:
      return -static_cast<int>(Below(1000)) - 1;
    case 6:
      return 0;
    case 7:
      return 1e300;
    case 8:
      return -1e-300;
    case 9:
      return std::string(1 + Below(100000), 'x');
    case 10:
      return "Arena_Nowhere";
    case 11:
      return engine::Json::array();
    case 12:
      return engine::Json::object();
    default: {
      engine::Json deep = 1;
      // Each pass wraps the value in one more array, 1 to 200 in all.
      for (std::size_t i = 0, n = 1 + Below(200); i < n; ++i) deep = engine::Json::array({deep});
      return deep;
    }
  }
}

// Walks down a random path and changes one place on it. At depth 0 a filled container is never
// replaced as a whole, so the root keeps its type; further down one in four is.
void Mutator::ReplaceSomeValue(engine::Json& j, int depth) {
  const bool container = (j.is_object() || j.is_array()) && !j.empty();
  // Go deeper most of the time, so that members inside records are hit too.
  if (container && (depth == 0 || Below(4) != 0)) {
    auto it = j.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(Below(j.size())));
    if (j.is_object() && Below(8) == 0) {
      // Drop the member, or add one with an unknown name.
      if (Below(2) == 0) {
        // The iterator is invalid after this, so the function must leave without descending.
        j.erase(it);
      } else {
        j["unknown_" + std::to_string(Below(100))] = OddValue();
      }
      return;
    }
    if (j.is_array() && Below(8) == 0) {
      if (Below(2) == 0) {
        j.erase(it);
      } else {
        j.clear();
      }
      return;
    }
    ReplaceSomeValue(*it, depth + 1);
    return;
  }
  if (j.is_number() && Below(2) == 0) {
    // Either way the number becomes a double, so a whole number may be written back with a
    // fraction: 7 as -7.0.
    j = Below(2) == 0 ? engine::Json(-j.get<double>()) : engine::Json(j.get<double>() * 1e12);
    return;
  }
  j = OddValue();
}

// A text member may hold bytes of a broken mutation: they are written as they are, the way a
// server could send them.
std::string Mutator::Dump(const engine::Json& j, int indent) {
  return j.dump(indent, ' ', false, engine::Json::error_handler_t::ignore);
}

std::string Mutator::MutateTree(const std::string& text) {
  // Checked before parsing, because the tree is walked and written recursively. The nested arrays
  // of OddValue can exceed the limit, which sends the following round to the bytes.
  if (engine::JsonNestingDepth(text, 100) > 100) return MutateBytes(text);
  engine::Json j = engine::Json::parse(text, nullptr, false);
  if (j.is_discarded() || (!j.is_object() && !j.is_array())) return MutateBytes(text);
  // A text-valued member that holds JSON (the remote level list) is mutated as JSON too.
  if (j.is_object() && j.contains("levels_config") && j["levels_config"].is_string() &&
      Below(2) == 0) {
    // The inner text may come back broken, yet the outer document stays valid, since it is stored
    // as an ordinary string.
    j["levels_config"] = MutateTree(j["levels_config"].get<std::string>());
    return Dump(j, -1);
  }
  ReplaceSomeValue(j, 0);
  return Dump(j, Below(2) == 0 ? -1 : 2);
}

}  // namespace fuzz
