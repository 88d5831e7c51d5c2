/*
 * Measures generated clips instead of comparing them with stored audio: the largest absolute
 * sample stands for loudness and the number of sign changes for pitch. The stock effects are held
 * to limits on length and level, while SoundBuilder and Envelope are checked against values worked
 * out by hand.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;

namespace {

// The end is cut to the clip's size, so the default covers everything up to the last sample. An
// empty range gives 0.
float Peak(const AudioClip& c, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float p = 0;
  for (std::size_t i = from; i < std::min(to, c.samples.size()); ++i) {
    p = std::max(p, std::abs(c.samples[i]));
  }
  return p;
}

// Counts sign changes, two per period of a plain tone. Zero counts as positive. The range is not
// cut to the clip, so the caller must keep it inside.
int ZeroCrossings(const AudioClip& c, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
  return n;
}

struct Preset {
  const char* name;
  std::function<AudioClip(int)> make;
  float minSeconds, maxSeconds;
};

TEST(Synth, StockEffectsAreAudibleBoundedRepeatableAndEndQuietly) {
  const Preset presets[] = {
      {"pop", MakePop, 0.05f, 0.15f},
      {"whoosh", MakeWhoosh, 0.3f, 0.6f},
      {"thud", MakeThud, 0.15f, 0.4f},
      {"coin", MakeCoinDing, 0.3f, 0.7f},
  };
  for (const Preset& p : presets) {
    SCOPED_TRACE(p.name);
    const AudioClip a = p.make(48000);
    EXPECT_EQ(a.sampleRate, 48000);
    EXPECT_GE(a.length(), p.minSeconds);
    EXPECT_LE(a.length(), p.maxSeconds);
    EXPECT_GT(Peak(a), 0.2f);
    EXPECT_LE(Peak(a), 1.0f);
    // Building twice must give identical samples, so an effect may not vary from call to call.
    EXPECT_EQ(a.samples, p.make(48000).samples);
    // No click at the end: the last 2 ms are near silence.
    EXPECT_LT(Peak(a, a.samples.size() - 96), 0.02f);
    EXPECT_EQ(p.make(22050).sampleRate, 22050);
  }
}

TEST(Synth, APopFallsInPitch) {
  // The windows are 960 samples, or 20 ms, long and start at 10 ms and 60 ms.
  const AudioClip pop = MakePop(48000);
  // Same-length windows near the start and later: fewer crossings means a lower pitch.
  EXPECT_GT(ZeroCrossings(pop, 480, 1440), 2 * ZeroCrossings(pop, 2880, 3840));
}

TEST(Synth, ToneHasItsFrequencyAndEnvelopeShape) {
  // Starting at 0.25 s and held for 0.5 s, the tone covers samples 2000 to 6000 at 8000 Hz.
  const AudioClip c = SoundBuilder(8000, 1.0f)
                          .Tone(Waveform::Sine, 100, 100, 0.25f, {0.0f, 0.5f, 0.0f}, 0.5f)
                          .Build("tone");
  ASSERT_EQ(c.samples.size(), 8000u);
  EXPECT_EQ(Peak(c, 0, 2000), 0);               // before its start
  // The 100 half periods have 99 boundaries inside the window; the tone's own start is not
  // counted.
  EXPECT_EQ(ZeroCrossings(c, 2000, 6000), 99);  // 50 periods in 0.5 s
  EXPECT_NEAR(Peak(c, 2000, 6000), 0.5f, 1e-3f);
  EXPECT_EQ(Peak(c, 6001), 0);  // after its end
}

TEST(Synth, LoudLayersAreScaledBackUnderFullScale) {
  // Two full-level squares add up to 2, yet the finished clip must peak at 0.9.
  const AudioClip c = SoundBuilder(1000, 0.1f)
                          .Tone(Waveform::Square, 50, 50, 0, {0, 0.1f, 0}, 1)
                          .Tone(Waveform::Square, 50, 50, 0, {0, 0.1f, 0}, 1)
                          .Build("loud");
  EXPECT_NEAR(Peak(c), 0.9f, 1e-6f);
}

TEST(Synth, EnvelopeRisesHoldsAndFalls) {
  // Rises until 0.1 s, holds until 0.3 s and falls until 0.7 s.
  const Envelope e{0.1f, 0.2f, 0.4f};
  EXPECT_EQ(e.At(-0.01f), 0);
  EXPECT_NEAR(e.At(0.05f), 0.5f, 1e-6f);
  EXPECT_EQ(e.At(0.2f), 1);
  EXPECT_NEAR(e.At(0.5f), 0.25f, 1e-5f);  // halfway down the fall: (1 - 0.5)^2
  EXPECT_NEAR(e.At(0.7f), 0, 1e-6f);
  EXPECT_EQ(e.At(0.71f), 0);
}

}  // namespace
