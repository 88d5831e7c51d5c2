#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// The game's one seedable generator (PCG32), identical on every platform for a given seed.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextU32();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [0, 1): for picks by floor(r × count).
  float Value01Exclusive();
  // Uniform float in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Uniform integer in [min, max], both bounds included.
  int RangeInclusive(int min, int max);
  // Index floor(r × count) with r uniform in [0, 1). [Limit: count > 0]
  std::size_t PickIndex(std::size_t count);

 private:
  std::uint32_t Bounded(std::uint32_t bound);  // uniform in [0, bound)
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace engine
