// Listens to the game's effects without a speaker: writes each synthesized clip, and a crowd of
// them mixed at once, as WAV files into a folder, and prints what each measures.
// Usage: soundcheck OUT_DIR
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_measure.h"
#include "engine/audio/wav_file.h"
#include "engine/platform/atomic_file.h"
#include "game/feedback/sound_bank.h"

namespace {

constexpr int kRate = 48000;

bool Save(const std::filesystem::path& file, const std::vector<float>& samples) {
  engine::AtomicFileWriter w(file);
  if (w.Write(engine::EncodeWav(samples, kRate, 1)) && w.Commit()) return true;
  std::fprintf(stderr, "soundcheck: cannot write %s: %s\n", file.c_str(), w.error().c_str());
  return false;
}

void Report(const engine::AudioClip& c) {
  const engine::SoundLevels l = engine::MeasureLevels(c.samples.data(), c.samples.size());
  // The first 50 ms tell the attack's pitch; the whole clip its overall one.
  const std::size_t head = std::min<std::size_t>(c.samples.size(), kRate / 20);
  std::printf("%-13s %5.0f ms  peak %.2f  rms %.3f  strongest %6.0f Hz  (first 50 ms %6.0f Hz)\n",
              c.name.c_str(), c.length() * 1000, l.peak, l.rms,
              engine::DominantFrequency(c.samples.data(), c.samples.size(), kRate, 30, 8000),
              engine::DominantFrequency(c.samples.data(), head, kRate, 30, 8000));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundcheck OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  const game::SoundBank bank = game::MakeSoundBank(kRate);
  const std::vector<engine::AudioClipPtr> clips{
      bank.tap,          bank.gameOver,     bank.fireworks[0], bank.fireworks[1],
      bank.fireworks[2], bank.levelPassed1, bank.levelPassed2, bank.launch,
      bank.flightHit,    bank.punch,        bank.boxCrush,     bank.coin};
  bool ok = true;
  for (const engine::AudioClipPtr& c : clips) {
    Report(*c);
    ok = Save(out / (c->name + ".wav"), c->samples) && ok;
  }

  // A brawl: 32 hits and punches landing within 40 ms, through the game's mixer.
  engine::AudioMixer mixer(kRate, 1, 32);
  std::vector<float> mix;
  std::vector<float> block(kRate / 100);
  for (int i = 0; i < 100; ++i) {
    if (i < 4) {
      for (int k = 0; k < 8; ++k) mixer.Play(k % 2 ? bank.punch : bank.flightHit, 0, 1, false);
    }
    mixer.Mix(block.data(), static_cast<int>(block.size()));
    mix.insert(mix.end(), block.begin(), block.end());
  }
  const engine::SoundLevels l = engine::MeasureLevels(mix.data(), mix.size());
  std::printf("crowd of 32   1000 ms  peak %.3f  rms %.3f  %d samples at full scale\n", l.peak,
              l.rms, l.fullScaleSamples);
  ok = Save(out / "crowd.wav", mix) && ok;
  return ok ? 0 : 1;
}
