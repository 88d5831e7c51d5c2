/*
 * Plays sounds through AudioSource and renders them by calling AudioMixer::Mix directly, so
 * playback advances just by the frames pulled and output can be compared sample by sample. Sources
 * reach the mixer through the scene they share. Work tied to the game frame, such as destroying an
 * object or handing back finished voices, needs a Loop::RunFrame between the pulls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// A device-free mono mixer at 1000 Hz, so a clip at the same rate maps sample to frame.
struct MixerTest : ::testing::Test {
  // Members are built in this order: the scene has to come first because the loop, the mixer and
  // the source are made from it.
  Scene scene;
  Loop loop{scene};
  // The last argument limits the mixer to 4 voices, which the crowd test below counts on.
  AudioMixer* mixer = scene.AddSystem<AudioMixer>(1000, 1, 4);
  AudioSource* source = scene.CreateObject("Speaker")->AddComponent<AudioSource>();

  static AudioClipPtr Clip(std::vector<float> samples, int rate = 1000) {
    return std::make_shared<const AudioClip>(AudioClip{"test", rate, std::move(samples)});
  }
  // The buffer starts out full of 99, so a sample that Mix leaves unwritten fails the comparison;
  // silence has to be written as zeros.
  std::vector<float> Pull(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames * mixer->channels()), 99.0f);
    mixer->Mix(out.data(), frames);
    return out;
  }
};

using Samples = std::vector<float>;

TEST_F(MixerTest, PlaysTheClipAtItsVolumeAndThenFallsSilent) {
  source->clip = Clip({0.4f, 0.4f, -0.8f});
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // 0.4 * 0.5 = 0.2 and -0.8 * 0.5 = -0.4; the clip has 3 samples, so the last 2 frames are
  // silent.
  EXPECT_EQ(Pull(5), (Samples{0.2f, 0.2f, -0.4f, 0, 0}));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Pull(2), (Samples{0, 0}));
  // Playing again starts over from the first sample.
  source->Play();
  EXPECT_EQ(Pull(1), (Samples{0.2f}));
  source->Play();
  EXPECT_EQ(Pull(2), (Samples{0.2f, 0.2f}));  // restarted, not doubled
}

TEST_F(MixerTest, MuteSilencesWithoutStoppingAndVolumeChangesApplyAtOnce) {
  source->clip = Clip({0.1f, 0.2f, 0.3f, 0.4f});
  source->Play();
  source->SetMute(true);
  EXPECT_EQ(Pull(2), (Samples{0, 0}));
  EXPECT_TRUE(source->isPlaying());
  source->SetMute(false);
  source->SetVolume(0.5f);
  // The first two samples went by while muted, so these are 0.3 * 0.5 and 0.4 * 0.5.
  EXPECT_EQ(Pull(2), (Samples{0.15f, 0.2f}));  // carried on where it was
  source->SetVolume(7);                        // clamped
  EXPECT_FLOAT_EQ(source->volume(), 1);
}

TEST_F(MixerTest, LoopingRepeatsUntilLoopIsTurnedOff) {
  source->clip = Clip({0.1f, 0.2f, 0.3f});
  source->SetLoop(true);
  source->Play();
  // Seven frames are two full passes and the first sample of a third, which leaves 0.2 and 0.3 to
  // play after the loop is turned off.
  EXPECT_EQ(Pull(7), (Samples{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
  source->SetLoop(false);  // finishes the current pass
  EXPECT_EQ(Pull(4), (Samples{0.2f, 0.3f, 0, 0}));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerTest, OneShotsOverlapScaleWithTheSourceAndStopWithIt) {
  const AudioClipPtr tap = Clip({0.1f, 0.1f, 0.1f, 0.1f});
  source->SetVolume(0.5f);
  source->PlayOneShot(tap, 2);
  Pull(2);
  source->PlayOneShot(tap, 1);
  EXPECT_FALSE(source->isPlaying());  // one-shots are not the source's clip
  // The first tap has two samples left at 0.1 * 2 * 0.5 = 0.1, and the second adds 0.1 * 1 * 0.5 =
  // 0.05. Together they give 0.15 twice, then 0.05 from the second alone.
  EXPECT_EQ(Pull(3), (Samples{0.15f, 0.15f, 0.05f}));
  source->PlayOneShot(tap);
  source->SetMute(true);
  EXPECT_EQ(Pull(1), (Samples{0}));
  source->SetMute(false);
  source->Stop();
  EXPECT_EQ(Pull(2), (Samples{0, 0}));
  EXPECT_EQ(mixer->playingVoices(), 0);
}

TEST_F(MixerTest, DisablingOrDestroyingTheSourceSilencesIt) {
  source->clip = Clip(Samples(100, 0.25f));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(Clip(Samples(100, 0.25f)));
  source->gameObject().SetActive(false);
  EXPECT_EQ(Pull(1), (Samples{0}));
  source->Play();  // an inactive source stays quiet
  EXPECT_EQ(Pull(1), (Samples{0}));

  source->gameObject().SetActive(true);
  source->Play();
  scene.Destroy(&source->gameObject());
  // Destruction takes effect at the end of a frame, so one has to run before the silence is
  // checked.
  loop.RunFrame(1.0 / 60);
  EXPECT_EQ(Pull(1), (Samples{0}));
}

TEST_F(MixerTest, VoicesRunOutGracefullyAndTheCrowdIsHeldUnderTheCeiling) {
  const AudioClipPtr loud = Clip(Samples(10, 0.5f));
  for (int i = 0; i < 6; ++i) source->PlayOneShot(loud);  // 4 voices: two are dropped
  EXPECT_EQ(mixer->playingVoices(), 4);
  EXPECT_FLOAT_EQ(Pull(1)[0], AudioMixer::kLimiterCeiling);  // 2.0 turned down, not clipped
  Pull(2000);  // the voices end and the limiter lets go again
  EXPECT_FLOAT_EQ(mixer->limiterGain(), 1);
  loop.RunFrame(1.0 / 60);  // finished voices are handed back
  source->PlayOneShot(loud);
  EXPECT_EQ(Pull(1), (Samples{0.5f}));
}

TEST_F(MixerTest, ClipsAtAnotherRateAreResampled) {
  source->clip = Clip({0, 0.4f, 0.8f}, 500);  // half the mixer's rate
  source->Play();
  const Samples out = Pull(7);
  // At half the rate each clip sample lasts two frames, and the frames between are interpolated:
  // (0 + 0.4) / 2 = 0.2. The last sample has no successor to blend with, so 0.8 is held for its
  // second frame.
  const Samples expected{0, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f, 0};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST(AudioMixerChannels, MonoClipsFillEveryChannel) {
  Scene scene;
  AudioMixer* mixer = scene.AddSystem<AudioMixer>(1000, 2);
  mixer->Play(std::make_shared<const AudioClip>(AudioClip{"c", 1000, {0.3f, -0.3f}}), 0, 1, false);
  float out[6];
  mixer->Mix(out, 3);
  // Frames are interleaved, so each mono sample appears twice in a row. Two samples fill two
  // frames and the third is silent.
  EXPECT_EQ((Samples(out, out + 6)), (Samples{0.3f, 0.3f, -0.3f, -0.3f, 0, 0}));
}

TEST(AudioSourceWithoutMixer, StaysSilentAndSaysNothingIsPlaying) {
  Scene scene;
  auto* s = scene.CreateObject("Speaker")->AddComponent<AudioSource>();
  s->clip = std::make_shared<const AudioClip>(AudioClip{"c", 1000, {0.3f}});
  // The scene has no mixer, so both calls have nowhere to send a voice and must simply return.
  s->Play();
  s->PlayOneShot(s->clip);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
