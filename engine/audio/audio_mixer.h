#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_system.h"

namespace engine {

// Mixes every playing voice into one stream. Add it to a scene to give AudioSources a place to
// play; call OpenDevice() to hear it. Without a device (tests, headless runs) nothing plays by
// itself: Mix() pulls the next frames, deterministically.
//
// Voices belong to groups (one per AudioSource) whose gain scales all their voices at once.
// Threading: every method is for the main thread except Mix(), which the device's callback calls
// on its own thread. They share only the voice list, under one lock; Mix() never allocates or
// frees (finished voices give their clips back on the main thread).
class AudioMixer : public SceneSystem {
 public:
  using VoiceId = std::uint32_t;  // 0: none
  static constexpr VoiceId kNoVoice = 0;

  // [Units: Hz] [Limit: sampleRate > 0, channels 1..8, maxVoices > 0]
  explicit AudioMixer(int sampleRate = 48000, int channels = 1, int maxVoices = 32);
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Opens the default output device and starts it. If that fails, SDL is switched to its dummy
  // driver, which plays silently in real time. Returns false (and stays device-free) if even that
  // fails. The device's format is the mixer's; SDL converts if the hardware wants another.
  bool OpenDevice();
  void CloseDevice();
  bool hasDevice() const { return device_ != 0; }
  // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...); empty without a device.
  const std::string& driverName() const { return driver_; }
  // Holds the device's stream (the window lost focus); voices keep their places.
  void SetPaused(bool paused);

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }

  // A new group id for a source. Groups start at gain 1.
  int NewGroup() { return nextGroup_++; }
  // Starts `clip` from its beginning. kNoVoice when the clip is empty or every voice is busy
  // (reported once). [Limit: gain >= 0]
  VoiceId Play(AudioClipPtr clip, int group, float gain, bool loop);
  void Stop(VoiceId voice);
  void StopGroup(int group);
  // Stops the group's voices and forgets its gain; the id is not handed out again.
  void ReleaseGroup(int group);
  // [Limit: >= 0] Applies to the group's playing voices and to those it starts later.
  void SetGroupGain(int group, float gain);
  void SetLoop(VoiceId voice, bool loop);
  bool IsPlaying(VoiceId voice) const;
  int playingVoices() const;
  // [Limit: >= 0] Scales the whole mix.
  void SetMasterVolume(float volume);

  // Writes the next `frames` frames (`channels()` interleaved samples each) of the mix and
  // advances every voice. Mono clips go to every channel alike. A crowd of sounds that adds up
  // past kLimiterCeiling is turned down at once and comes back up over kLimiterRelease, so the
  // output never clips; a mix below the ceiling passes untouched.
  void Mix(float* out, int frames);

  static constexpr float kLimiterCeiling = 0.89f;  // about -1 dB of full scale
  static constexpr float kLimiterRelease = 0.15f;  // [Units: s]
  // [Limit: 0..1] How far the limiter holds the mix down now; 1 when it is not working.
  float limiterGain() const;

  // Gives finished voices' clips back; runs once a frame.
  void AfterUpdate(float deltaTime) override;

 private:
  struct Voice {
    VoiceId id = kNoVoice;  // kNoVoice: free
    int group = 0;
    AudioClipPtr clip;  // kept while finished, until reclaimed on the main thread
    const float* samples = nullptr;
    std::size_t length = 0;
    double position = 0;  // in clip samples
    double step = 1;      // clip samples per output frame
    float gain = 1;
    float groupGain = 1;
    bool loop = false;
    bool playing = false;
  };
  struct GroupGain {
    int group;
    float gain;
  };

  static void DeviceCallback(void* user, std::uint8_t* stream, int bytes);
  float GroupGainOf(int group) const;  // lock held
  void Limit(float* out, int frames);  // lock held
  Voice* FindVoice(VoiceId id);        // lock held
  void ReclaimFinished();              // lock held

  const int sampleRate_;
  const int channels_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;  // fixed size: the callback never resizes it
  std::vector<GroupGain> groupGains_;
  float master_ = 1;
  float limiterGain_ = 1;      // touched by Mix() only, under the lock
  float limiterRecovery_ = 0;  // share of the way back to full gain per frame
  VoiceId nextVoice_ = 1;
  int nextGroup_ = 1;

  std::uint32_t device_ = 0;
  std::string driver_;
  bool quitAudioOnClose_ = false;
};

}  // namespace engine
