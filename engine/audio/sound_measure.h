#pragma once
#include <cstddef>

namespace engine {

// What a stretch of sound measures: loudest sample, RMS level, and how many samples sit at
// full scale (a clipped mix shows runs of them).
struct SoundLevels {
  float peak = 0;
  float rms = 0;
  int fullScaleSamples = 0;
};
SoundLevels MeasureLevels(const float* samples, std::size_t count);

// The strongest frequency of a mono stretch, by a plain DFT scan of `bins` steps between `lowHz`
// and `highHz`; enough to tell a low thud from a high ding. [Units: Hz]
float DominantFrequency(const float* samples, std::size_t count, int sampleRate, float lowHz,
                        float highHz, int bins = 200);

}  // namespace engine
