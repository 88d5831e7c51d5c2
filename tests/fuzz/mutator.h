#pragma once
// Small, seeded mutations of JSON text of the kinds that break loaders: bytes flipped, cut,
// dropped or repeated; values swapped for another type, huge or negative numbers, long strings,
// deep nesting, unknown names.
#include <cstdint>
#include <string>

#include "engine/core/json_record.h"

namespace fuzz {

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : state_(seed * 2 + 1) {}

  // One to four mutations of `text`.
  std::string Mutate(const std::string& text);

  std::uint64_t Next();
  // In [0, n); n > 0.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

 private:
  std::string MutateBytes(std::string text);
  std::string MutateTree(const std::string& text);
  static std::string Dump(const engine::Json& j, int indent);
  engine::Json OddValue();
  void ReplaceSomeValue(engine::Json& j, int depth);

  std::uint64_t state_;
};

}  // namespace fuzz
