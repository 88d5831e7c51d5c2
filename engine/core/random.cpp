/*
 * Generates repeatable pseudo-random numbers from a 64-bit state. Each draw goes through NextU32,
 * which advances that state, so the order and number of calls decide later results.
 */
#include "engine/core/random.h"

#include <cassert>
#include <cmath>

namespace engine {

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to run through its full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextU32();
}

std::uint32_t Random::NextU32() {
  std::uint64_t old = state_;
  // Unsigned wraparound is intended; the output below is built from the old state.
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // Rotates right by 0 to 31 bits; the mask avoids an undefined shift by 32 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

// The largest result is 16777215/16777216, just under 1.
float Random::Value01Exclusive() {
  return static_cast<float>(NextU32() >> 8) / 16777216.0f;
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

std::uint32_t Random::Bounded(std::uint32_t bound) {
  // Lemire's method with rejection: no modulo bias.
  std::uint64_t m = std::uint64_t{NextU32()} * bound;
  auto low = static_cast<std::uint32_t>(m);
  // The threshold is below bound, so the costly modulo can be skipped when low is not. For bound 6
  // it is 4, and low values 0 to 3 are redrawn.
  if (low < bound) {
    std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      m = std::uint64_t{NextU32()} * bound;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::uint32_t>(m >> 32);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Subtracting in 64 bits keeps a span wider than int from overflowing.
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Bounded(span)));
}

int Random::RangeInclusive(int min, int max) {
  if (max < min) return min;
  // The added 1 makes max reachable: 1 to 6 gives span 6, and offsets 0 to 5.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
  if (span > 0xffffffffULL) return static_cast<int>(NextU32());  // the whole int range
  return static_cast<int>(min +
                          static_cast<std::int64_t>(Bounded(static_cast<std::uint32_t>(span))));
}

std::size_t Random::PickIndex(std::size_t count) {
  assert(count > 0 && "PickIndex needs a non-empty list");
  auto i = static_cast<std::size_t>(std::floor(Value01Exclusive() * static_cast<float>(count)));
  return i < count ? i : count - 1;  // float rounding near 1 must not leave the list
}

}  // namespace engine
