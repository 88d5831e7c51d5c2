/*
 * Synthesises short effects by summing tone and noise layers into one buffer of fixed length. Each
 * layer turns its start time into a sample index, shapes its signal with an envelope and adds it
 * to what is already there, so layers may overlap and exceed full scale. Build then copies the
 * buffer into a clip and scales it if needed. The layer methods return the builder, and the Make
 * functions are chains of them with fixed settings.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Expects a phase of 0 to 1 within one cycle. Triangle and saw begin at -1, sine at 0 and square
// at 1; a triangle at phase 0.25 gives 1 - 4 * 0.25 = 0.
float Wave(Waveform w, float phase01) {
  switch (w) {
    case Waveform::Sine:
      return std::sin(kTwoPi * phase01);
    case Waveform::Triangle:
      return 1.0f - 4.0f * std::abs(phase01 - 0.5f);
    case Waveform::Square:
      return phase01 < 0.5f ? 1.0f : -1.0f;
    case Waveform::Saw:
      return 2.0f * phase01 - 1.0f;
  }
  return 0;
}

// Exponential glide, so an octave takes as long at the top as at the bottom.
float Glide(float from, float to, float fraction) {
  // The ratio below needs both ends positive, so other values glide in a straight line. Halfway
  // from 900 to 220 the exponential path is at about 445, the straight one at 560.
  if (from <= 0 || to <= 0) return from + (to - from) * fraction;
  return from * std::pow(to / from, fraction);
}

// xorshift32: small, fast and the same everywhere.
struct NoiseSource {
  // Must not be 0, because the shifts and xors would then give 0 for ever.
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};
}  // namespace

float Envelope::At(float t) const {
  if (t < 0 || t >= length()) return 0;
  // With an attack of 0 this test fails for every t that gets here, so there is no division by
  // zero.
  if (t < attack) return t / attack;
  if (t < attack + hold) return 1;
  const float x = release > 0 ? (t - attack - hold) / release : 1.0f;
  // Squaring makes the fall steep at first: halfway through the release the level is already 0.25.
  return (1 - x) * (1 - x);
}

SoundBuilder::SoundBuilder(int sampleRate, float seconds) : sampleRate_(sampleRate) {
  assert(sampleRate > 0 && seconds > 0 && "SoundBuilder: give a positive sample rate and length");
  buffer_.assign(static_cast<std::size_t>(std::ceil(seconds * sampleRate)), 0.0f);
}

SoundBuilder& SoundBuilder::Tone(Waveform wave, float startHz, float endHz, float at,
                                 const Envelope& env, float amplitude) {
  const float len = env.length();
  // A negative start counts as 0. A start past the end of the buffer adds nothing, and a layer
  // that runs over the end is cut off there.
  const auto first = static_cast<std::size_t>(std::max(0.0f, at) * sampleRate_);
  double phase = 0;
  for (std::size_t i = first; i < buffer_.size(); ++i) {
    const float t = static_cast<float>(i - first) / sampleRate_;
    if (t >= len) break;
    const float hz = Glide(startHz, endHz, len > 0 ? t / len : 1.0f);
    buffer_[i] += amplitude * env.At(t) * Wave(wave, static_cast<float>(phase));
    // Adding up the phase step by step keeps the wave continuous while the pitch changes. Dropping
    // the whole cycles keeps the phase in the range Wave expects and stops it losing precision as
    // it grows.
    phase += hz / sampleRate_;
    phase -= std::floor(phase);
  }
  return *this;
}

SoundBuilder& SoundBuilder::Noise(float at, const Envelope& env, float amplitude,
                                  float startCutoffHz, float endCutoffHz, std::uint32_t seed) {
  // Seed 0 would silence the generator, so it gives the same noise as seed 1.
  NoiseSource noise{seed ? seed : 1u};
  const float len = env.length();
  const auto first = static_cast<std::size_t>(std::max(0.0f, at) * sampleRate_);
  float lowPassed = 0;
  for (std::size_t i = first; i < buffer_.size(); ++i) {
    const float t = static_cast<float>(i - first) / sampleRate_;
    if (t >= len) break;
    const float cutoff = Glide(startCutoffHz, endCutoffHz, len > 0 ? t / len : 1.0f);
    // The share of the gap to the new noise value that the filter closes in one sample. At 48000
    // Hz a cutoff of 350 gives about 0.045 and one of 6000 about 0.54, so low cutoffs follow the
    // noise slowly.
    const float a = 1.0f - std::exp(-kTwoPi * cutoff / sampleRate_);
    lowPassed += a * (noise.Next() - lowPassed);
    buffer_[i] += amplitude * env.At(t) * lowPassed;
  }
  return *this;
}

AudioClip SoundBuilder::Build(std::string name) const {
  // The clip gets its own copy, so the scaling below leaves the builder's layers as they were.
  AudioClip clip{std::move(name), sampleRate_, buffer_};
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  if (peak > 1.0f) {
    // One factor for the whole clip keeps the balance between layers: a peak of 1.8 gives 0.5.
    // Clips that peak at 1 or less are not touched.
    const float k = 0.9f / peak;
    for (float& s : clip.samples) s *= k;
  }
  return clip;
}

AudioClip MakePop(int sampleRate) {
  return SoundBuilder(sampleRate, 0.09f)
      .Tone(Waveform::Sine, 900, 220, 0, {0.002f, 0.005f, 0.07f}, 0.8f)
      .Noise(0, {0.001f, 0, 0.01f}, 0.25f, 6000, 3000, 7)
      .Build("pop");
}

AudioClip MakeWhoosh(int sampleRate) {
  // The low cutoff takes away much of the noise's level, which the amplitude of 2.5 offsets; Build
  // scales down any excess.
  return SoundBuilder(sampleRate, 0.45f)
      .Noise(0, {0.18f, 0.02f, 0.24f}, 2.5f, 350, 2500, 11)
      .Build("whoosh");
}

AudioClip MakeThud(int sampleRate) {
  return SoundBuilder(sampleRate, 0.3f)
      .Tone(Waveform::Sine, 130, 45, 0, {0.002f, 0.01f, 0.28f}, 0.9f)
      .Noise(0, {0.001f, 0, 0.06f}, 0.6f, 400, 150, 23)
      .Build("thud");
}

AudioClip MakeCoinDing(int sampleRate) {
  // The second note enters at 0.07 s while the first still fades until 0.102 s. It ends at 0.492
  // s, just inside the 0.5 s buffer; a quiet octave above it brightens its start.
  Envelope first{0.002f, 0.04f, 0.06f};
  Envelope second{0.002f, 0.02f, 0.4f};
  return SoundBuilder(sampleRate, 0.5f)
      .Tone(Waveform::Sine, 1318.5f, 1318.5f, 0, first, 0.45f)
      .Tone(Waveform::Sine, 1975.5f, 1975.5f, 0.07f, second, 0.45f)
      .Tone(Waveform::Sine, 3951.0f, 3951.0f, 0.07f, {0.002f, 0, 0.15f}, 0.1f)
      .Build("coin");
}

}  // namespace engine
