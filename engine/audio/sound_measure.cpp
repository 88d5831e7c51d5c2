/*
 * Reduces a buffer of samples to a few numbers: one pass gathers the loudness figures, and a
 * brute-force scan finds the strongest frequency. Both functions only read the buffer and keep
 * nothing between calls. The scan walks the whole buffer once per step, so its cost grows with
 * bins times count.
 */
#include "engine/audio/sound_measure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

SoundLevels MeasureLevels(const float* samples, std::size_t count) {
  SoundLevels levels;
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float a = std::abs(samples[i]);
    levels.peak = std::max(levels.peak, a);
    sum += static_cast<double>(a) * a;
    if (a >= 0.999f) ++levels.fullScaleSamples;
  }
  // An empty buffer leaves every level at 0 instead of dividing by zero.
  if (count > 0) levels.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
  return levels;
}

float DominantFrequency(const float* samples, std::size_t count, int sampleRate, float lowHz,
                        float highHz, int bins) {
  float best = lowHz;
  // Power is never negative, so the first step beats -1 even on silence, which therefore returns
  // lowHz. The strict comparison keeps the earlier step on a tie.
  double bestPower = -1;
  // Both ends are scanned, so there are bins + 1 steps: 100 to 400 Hz with 2 bins tries 100, 200
  // and 400.
  for (int b = 0; b <= bins; ++b) {
    // Steps spaced evenly in pitch, so low and high bands get the same resolution.
    const float hz = lowHz * std::pow(highHz / lowHz, static_cast<float>(b) / bins);
    const double w = 2.0 * std::numbers::pi * hz / sampleRate;
    double re = 0;
    double im = 0;
    for (std::size_t i = 0; i < count; ++i) {
      re += samples[i] * std::cos(w * static_cast<double>(i));
      im += samples[i] * std::sin(w * static_cast<double>(i));
    }
    const double power = re * re + im * im;
    if (power > bestPower) {
      bestPower = power;
      best = hz;
    }
  }
  return best;
}

}  // namespace engine
