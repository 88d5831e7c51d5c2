// What the sound costs the device's thread: one 10 ms block of a full mixer, and the same block
// while the crowd is loud enough for the limiter to work on every frame. The time per block over
// 10 ms is the share of one core that sound takes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/synth.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = kRate / 100;  // 10 ms
constexpr int kVoices = 32;

// `voices` looping copies of `clip`, each started at its own place, at `gain`.
void Fill(AudioMixer& mixer, const AudioClipPtr& clip, int voices, float gain) {
  std::vector<float> skip(97 * 2);
  for (int i = 0; i < voices; ++i) {
    mixer.Play(clip, 0, gain, true);
    mixer.Mix(skip.data(), 97);  // spread the voices' positions
  }
}

void MixBlocks(benchmark::State& state, float gain) {
  const int channels = static_cast<int>(state.range(0));
  AudioMixer mixer(kRate, channels, kVoices);
  const auto clip = std::make_shared<const AudioClip>(MakeThud(kRate));
  Fill(mixer, clip, kVoices, gain);
  std::vector<float> out(static_cast<std::size_t>(kBlock) * channels);
  for (auto _ : state) {
    mixer.Mix(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = mixer.playingVoices();
  state.counters["limiter_gain"] = mixer.limiterGain();
  state.SetItemsProcessed(state.iterations() * kBlock * kVoices);
}

void BM_Mix32VoicesPer10msBlock(benchmark::State& state) {
  MixBlocks(state, 0.02f);  // quiet: the limiter stays out of it
}
BENCHMARK(BM_Mix32VoicesPer10msBlock)->Arg(1)->Arg(2);

void BM_Mix32LoudVoicesPer10msBlockThroughTheLimiter(benchmark::State& state) {
  MixBlocks(state, 1.0f);
}
BENCHMARK(BM_Mix32LoudVoicesPer10msBlockThroughTheLimiter)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
