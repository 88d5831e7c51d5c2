#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// The game's sound effects are made here from tones and noise; no recorded sound is shipped.
// Everything is deterministic: the same calls give the same samples.

enum class Waveform { Sine, Triangle, Square, Saw };

// Loudness over time: a linear rise, a plateau, then a fall that starts fast and tails off.
struct Envelope {
  float attack = 0.005f;  // [Units: s] [Limit: >= 0]
  float hold = 0;         // [Units: s] [Limit: >= 0]
  float release = 0.2f;   // [Units: s] [Limit: >= 0]
  float length() const { return attack + hold + release; }
  // [Limit: 0..1] The level `t` seconds after the start; 0 outside the envelope.
  float At(float t) const;
};

// Builds one clip by adding layers into a buffer of fixed length.
class SoundBuilder {
 public:
  // [Units: Hz, s] [Limit: sampleRate > 0, seconds > 0]
  SoundBuilder(int sampleRate, float seconds);

  // A tone whose pitch glides exponentially from `startHz` to `endHz` over its envelope,
  // starting `at` seconds into the clip. [Units: Hz, s] [Limit: frequencies > 0]
  SoundBuilder& Tone(Waveform wave, float startHz, float endHz, float at, const Envelope& env,
                     float amplitude);
  // White noise through a low-pass filter whose cutoff glides from `startCutoffHz` to
  // `endCutoffHz`: low cutoffs rumble, high ones hiss. [Units: Hz, s]
  SoundBuilder& Noise(float at, const Envelope& env, float amplitude, float startCutoffHz,
                      float endCutoffHz, std::uint32_t seed = 1);
  // The clip; scaled down to a peak of 0.9 if the layers add up louder than full scale.
  AudioClip Build(std::string name) const;

 private:
  int sampleRate_;
  std::vector<float> buffer_;
};

// The stock effects. [Units: Hz] sample rate of the clip.
AudioClip MakePop(int sampleRate = 48000);       // a short bright blip falling in pitch
AudioClip MakeWhoosh(int sampleRate = 48000);    // air rushing past, rising then fading
AudioClip MakeThud(int sampleRate = 48000);      // a low, dull impact
AudioClip MakeCoinDing(int sampleRate = 48000);  // two bell-like notes, the second higher

}  // namespace engine
