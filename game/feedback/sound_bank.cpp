/*
 * Builds the game's clips from layered tones and noise bursts, then hands them to the audio
 * manager. Each recipe fills a SoundBuilder of fixed length, and Peaked renders it and scales it
 * to a chosen peak. Times are in seconds, and an envelope's three values are attack, hold and
 * release, so a layer's start plus those three should stay within the builder's length. Noise
 * seeds are fixed numbers, which keeps the result repeatable.
 */
#include "game/feedback/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/synth.h"
#include "game/feedback/audio_manager.h"

namespace game {

using engine::Envelope;
using engine::SoundBuilder;
using engine::Waveform;

namespace {

// Each clip is scaled to its own peak: the menu sounds are played at volumes above 1, so they are
// made quieter, and together with the volume every sound lands at about the same loudness.
engine::AudioClipPtr Peaked(const SoundBuilder& builder, std::string name, float peak) {
  engine::AudioClip clip = builder.Build(std::move(name));
  float loudest = 0;
  for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
  // A silent clip is left as it is, which avoids a division by zero. Otherwise a loudest sample of
  // 1.6 and a peak of 0.4 give a factor of 0.25.
  if (loudest > 0) {
    const float k = peak / loudest;
    for (float& s : clip.samples) s *= k;
  }
  // Shared as const, so the bank and the manager can hold the same samples without either changing
  // them.
  return std::make_shared<const engine::AudioClip>(std::move(clip));
}

engine::AudioClipPtr Tap(int rate) {
  SoundBuilder b(rate, 0.06f);
  b.Tone(Waveform::Sine, 2200, 1400, 0, {0.001f, 0.004f, 0.035f}, 0.8f)
      .Tone(Waveform::Triangle, 1100, 900, 0, {0.001f, 0, 0.03f}, 0.3f)
      .Noise(0, {0.0005f, 0, 0.006f}, 0.5f, 9000, 5000, 3);
  // The manager plays this at volume 2, so a peak of 0.4 comes out at 0.8.
  return Peaked(b, "tap", 0.4f);
}

engine::AudioClipPtr GameOverClip(int rate) {
  // G4, E-flat 4, C4, then the last note sags a fourth.
  SoundBuilder b(rate, 1.25f);
  // The lowest layer ends last, at 0.5 + 0.02 + 0.3 + 0.42 = 1.24 s, just inside the 1.25 s clip.
  // Longer notes need a longer builder.
  b.Tone(Waveform::Triangle, 392, 392, 0, {0.01f, 0.16f, 0.12f}, 0.7f)
      .Tone(Waveform::Triangle, 311.1f, 311.1f, 0.25f, {0.01f, 0.16f, 0.12f}, 0.7f)
      .Tone(Waveform::Triangle, 261.6f, 196, 0.5f, {0.01f, 0.3f, 0.42f}, 0.75f)
      .Tone(Waveform::Sine, 130.8f, 98, 0.5f, {0.02f, 0.3f, 0.42f}, 0.35f);
  return Peaked(b, "gameOver", 0.4f);
}

engine::AudioClipPtr FireworkClip(int rate, int variant) {
  // Variants 0, 1 and 2 are pitched at 1, 1.12 and 1.24 and burst at 0.32, 0.37 and 0.42 s. Seeds
  // step by 17, more than the nine specks that count up from each, so no two variants share a
  // seed.
  const float pitch = 1.0f + 0.12f * static_cast<float>(variant);
  const float burstAt = 0.32f + 0.05f * static_cast<float>(variant);
  const auto seed = static_cast<std::uint32_t>(41 + 17 * variant);
  SoundBuilder b(rate, burstAt + 0.75f);
  // The whistle's release is burstAt less its attack and hold (0.04 + 0.2), so it fades out
  // exactly when the boom starts.
  b.Tone(Waveform::Sine, 900 * pitch, 2600 * pitch, 0, {0.04f, 0.2f, burstAt - 0.24f}, 0.25f)
      .Noise(burstAt, {0.002f, 0.02f, 0.35f}, 1.6f, 700, 120, seed)
      .Tone(Waveform::Sine, 90, 45, burstAt, {0.002f, 0.02f, 0.3f}, 0.5f);
  // Crackle: tiny bright specks scattered through the burst's tail.
  for (int i = 0; i < 9; ++i) {
    // The last term shifts each speck by 0 to 0.052 s, less than the 0.06 s spacing, so the
    // crackle sounds uneven but stays in order. The latest speck ends about 0.63 s after the
    // burst, within the 0.75 s tail.
    const float at = burstAt + 0.08f + 0.06f * static_cast<float>(i) +
                     0.013f * static_cast<float>((i * 7 + variant * 3) % 5);
    b.Noise(at, {0.001f, 0, 0.018f}, 0.9f - 0.07f * static_cast<float>(i), 9000, 5000,
            seed + static_cast<std::uint32_t>(i));
  }
  return Peaked(b, "fireworks" + std::to_string(variant + 1), 0.55f);
}

engine::AudioClipPtr LevelPassed1(int rate) {
  // C5, E5, G5, C6, each ringing on under the next.
  const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
  SoundBuilder b(rate, 1.0f);
  for (int i = 0; i < 4; ++i) {
    const float at = 0.09f * static_cast<float>(i);
    // Only the last note is held. It starts at 0.27 s, and its sine ends at 0.974 s, inside the 1
    // s clip.
    const float hold = i == 3 ? 0.25f : 0.04f;
    b.Tone(Waveform::Square, notes[i], notes[i], at, {0.004f, hold, 0.35f}, 0.18f)
        .Tone(Waveform::Sine, notes[i], notes[i], at, {0.004f, hold, 0.45f}, 0.5f);
  }
  return Peaked(b, "levelPassed1", 0.42f);
}

engine::AudioClipPtr LevelPassed2(int rate) {
  // C4, E4, G4 swelling in and dying away, with a shimmer an octave up.
  SoundBuilder b(rate, 1.4f);
  const float chord[] = {261.6f, 329.6f, 392.0f};
  for (float hz : chord) b.Tone(Waveform::Sine, hz, hz, 0, {0.12f, 0.45f, 0.8f}, 0.4f);
  b.Tone(Waveform::Triangle, 1046.5f, 1046.5f, 0.1f, {0.1f, 0.3f, 0.8f}, 0.12f);
  // Both level-passed clips start together: 0.36 at volume 1.3 and 0.42 at volume 1.2 add up to
  // about 0.97 at worst, just below full scale.
  return Peaked(b, "levelPassed2", 0.36f);
}

engine::AudioClipPtr Launch(int rate) {
  SoundBuilder b(rate, 0.45f);
  // The air noise reaches its height at 0.14 s, as the twang dies away by 0.172 s, so one seems to
  // follow the other.
  b.Tone(Waveform::Saw, 210, 95, 0, {0.002f, 0.01f, 0.16f}, 0.45f)
      .Tone(Waveform::Sine, 105, 70, 0, {0.002f, 0.02f, 0.14f}, 0.5f)
      .Noise(0.02f, {0.12f, 0.02f, 0.28f}, 2.2f, 400, 2800, 61);
  return Peaked(b, "launch", 0.7f);
}

engine::AudioClipPtr FlightHit(int rate) {
  SoundBuilder b(rate, 0.4f);
  // The thud carries the weight; the brighter second noise comes 12 ms later with a seed of its
  // own, so the two noise layers differ.
  b.Tone(Waveform::Sine, 120, 42, 0, {0.001f, 0.015f, 0.3f}, 1.0f)
      .Noise(0, {0.001f, 0.005f, 0.12f}, 1.4f, 2200, 250, 71)
      .Noise(0.012f, {0.001f, 0, 0.05f}, 0.6f, 5000, 1500, 73);
  return Peaked(b, "flightHit", 0.8f);
}

engine::AudioClipPtr Punch(int rate) {
  SoundBuilder b(rate, 0.14f);
  b.Noise(0, {0.0008f, 0.004f, 0.05f}, 1.5f, 3800, 900, 83)
      .Tone(Waveform::Sine, 240, 110, 0, {0.001f, 0.005f, 0.08f}, 0.6f);
  return Peaked(b, "punch", 0.75f);
}

engine::AudioClipPtr BoxCrush(int rate) {
  SoundBuilder b(rate, 0.5f);
  // A hollow knock, then cracks of splintering boards.
  b.Tone(Waveform::Square, 310, 160, 0, {0.001f, 0.01f, 0.12f}, 0.25f)
      .Tone(Waveform::Sine, 180, 90, 0, {0.001f, 0.02f, 0.2f}, 0.6f);
  const float cracks[] = {0, 0.035f, 0.075f, 0.13f, 0.2f};
  for (int i = 0; i < 5; ++i) {
    // Each crack is quieter and longer than the one before: strength falls from 1.3 to 0.58 while
    // the release grows from 0.04 to 0.12 s.
    b.Noise(cracks[i], {0.0008f, 0.003f, 0.04f + 0.02f * static_cast<float>(i)},
            1.3f - 0.18f * static_cast<float>(i), 3200, 900, 91 + static_cast<std::uint32_t>(i));
  }
  return Peaked(b, "boxCrush", 0.75f);
}

engine::AudioClipPtr Coin(int rate) {
  // B5 then E6: the classic pickup interval.
  SoundBuilder b(rate, 0.45f);
  // The first note ends at 0.102 s and the second starts at 0.08 s, so they overlap briefly and
  // leave no gap.
  b.Tone(Waveform::Sine, 987.8f, 987.8f, 0, {0.002f, 0.05f, 0.05f}, 0.5f)
      .Tone(Waveform::Square, 987.8f, 987.8f, 0, {0.002f, 0.05f, 0.05f}, 0.08f)
      .Tone(Waveform::Sine, 1318.5f, 1318.5f, 0.08f, {0.002f, 0.03f, 0.3f}, 0.5f)
      .Tone(Waveform::Sine, 2637, 2637, 0.08f, {0.002f, 0, 0.12f}, 0.1f);
  return Peaked(b, "coin", 0.6f);
}

}  // namespace

SoundBank MakeSoundBank(int sampleRate) {
  SoundBank bank;
  bank.tap = Tap(sampleRate);
  bank.gameOver = GameOverClip(sampleRate);
  // The count has to match the size of SoundBank::fireworks; the index is also the variant that
  // shapes the clip.
  for (int i = 0; i < 3; ++i) bank.fireworks[i] = FireworkClip(sampleRate, i);
  bank.levelPassed1 = LevelPassed1(sampleRate);
  bank.levelPassed2 = LevelPassed2(sampleRate);
  bank.launch = Launch(sampleRate);
  bank.flightHit = FlightHit(sampleRate);
  bank.punch = Punch(sampleRate);
  bank.boxCrush = BoxCrush(sampleRate);
  bank.coin = Coin(sampleRate);
  return bank;
}

void LoadSoundBank(AudioManager& manager, const SoundBank& bank) {
  manager.tap = bank.tap;
  manager.gameOver = bank.gameOver;
  // assign replaces the old list, so loading a bank again does not pile up clips.
  manager.fireworks.assign(std::begin(bank.fireworks), std::end(bank.fireworks));
  manager.levelPassed1 = bank.levelPassed1;
  manager.levelPassed2 = bank.levelPassed2;
  manager.launch = bank.launch;
  manager.flightHit = bank.flightHit;
  manager.punch = bank.punch;
  manager.boxCrush = bank.boxCrush;
  manager.coin = bank.coin;
}

}  // namespace game
