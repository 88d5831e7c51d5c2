// The real device path, through SDL's dummy driver (what CI and servers without sound have).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/synth.h"

using namespace engine;

namespace {

// Waits (in real time: the dummy device consumes samples at the sample rate) for a voice to end.
bool EndsWithin(const AudioMixer& mixer, AudioMixer::VoiceId voice, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (mixer.IsPlaying(voice)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(AudioDevice, OpensOrFallsBackToTheDummyDriverAndConsumesVoices) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  // "dummy" opens at once; a driver that does not exist must fall back to it at run time.
  for (const char* driver : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    AudioMixer mixer(48000, 2);
    ASSERT_TRUE(mixer.OpenDevice());
    EXPECT_EQ(mixer.driverName(), "dummy");
    const auto voice =
        mixer.Play(std::make_shared<const AudioClip>(MakePop(48000)), 1, 1.0f, false);
    ASSERT_NE(voice, AudioMixer::kNoVoice);
    EXPECT_TRUE(EndsWithin(mixer, voice, 5.0));
    mixer.CloseDevice();
    EXPECT_FALSE(mixer.hasDevice());
  }
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
