/*
 * Keeps a fixed table of voices that the main thread starts and stops and that Mix() resamples,
 * sums and limits into the output. A slot goes from free to playing to finished, and back to free
 * in AfterUpdate(), or straight to a new sound in Play(). Stop calls and Mix() only clear the
 * playing flag; the clip reference is dropped on the main thread. The mutex covers the voices, the
 * group gains, the master volume and the limiter's gain.
 */
#include "engine/audio/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

AudioMixer::AudioMixer(int sampleRate, int channels, int maxVoices)
    : sampleRate_(sampleRate), channels_(channels) {
  assert(sampleRate > 0 && channels >= 1 && channels <= 8 && maxVoices > 0 &&
         "AudioMixer: give a positive sample rate, 1 to 8 channels and at least one voice");
  voices_.resize(static_cast<std::size_t>(maxVoices));
  // Per-frame share for an exponential release: at 48000 Hz, 0.15 s is 7200 frames, the share is
  // about 0.00014, and after 7200 quiet frames about 63% of the gap to full gain is closed.
  limiterRecovery_ = 1.0f - std::exp(-1.0f / (kLimiterRelease * static_cast<float>(sampleRate)));
}

AudioMixer::~AudioMixer() {
  // The callback uses the mutex and the voices, so the device must be closed before those members
  // are destroyed.
  CloseDevice();
}

// --- Device ------------------------------------------------------------------------------------

void AudioMixer::DeviceCallback(void* user, std::uint8_t* stream, int bytes) {
  auto* mixer = static_cast<AudioMixer*>(user);
  // A frame is one float per channel: 8192 bytes in stereo are 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * mixer->channels_);
  mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

bool AudioMixer::OpenDevice() {
  if (device_) return true;
  SDL_AudioSpec want{};
  want.freq = sampleRate_;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels_);
  want.samples = 1024;
  want.callback = &AudioMixer::DeviceCallback;
  want.userdata = this;

  const bool wasInit = SDL_WasInit(SDL_INIT_AUDIO) != 0;
  if (wasInit || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    // Audio that was already initialised belongs to someone else, so CloseDevice() shuts it down
    // only if it was started here.
    quitAudioOnClose_ = !wasInit;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  }
  if (!device_) {
    // No sound card (a server, CI): the dummy driver keeps the same timing, silently.
    LogWarning(std::string("Audio: no output device (") + SDL_GetError() +
               "); falling back to the silent dummy driver");
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") == 0) {
      quitAudioOnClose_ = true;
      device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    }
  }
  if (!device_) {
    LogError(std::string("Audio: the dummy driver failed too (") + SDL_GetError() +
             "); sound is off for this run");
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "";
  // SDL opens devices paused; the callback starts running from here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioMixer::CloseDevice() {
  if (device_) {
    SDL_CloseAudioDevice(device_);  // returns once the callback has stopped for good
    device_ = 0;
    driver_.clear();
  }
  if (quitAudioOnClose_) {
    SDL_AudioQuit();
    quitAudioOnClose_ = false;
  }
}

void AudioMixer::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

// --- Voices ------------------------------------------------------------------------------------

float AudioMixer::GroupGainOf(int group) const {
  // A group has an entry only once its gain has been set; until then it plays at 1.
  for (const GroupGain& g : groupGains_) {
    if (g.group == group) return g.gain;
  }
  return 1;
}

AudioMixer::Voice* AudioMixer::FindVoice(VoiceId id) {
  // Free slots carry kNoVoice as their id, so searching for it would return a free slot as if it
  // were a voice.
  if (id == kNoVoice) return nullptr;
  for (Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

void AudioMixer::ReclaimFinished() {
  for (Voice& v : voices_) {
    // Resetting the slot also clears its id, so handles to the finished voice no longer match
    // anything.
    if (v.id != kNoVoice && !v.playing) v = Voice{};
  }
}

AudioMixer::VoiceId AudioMixer::Play(AudioClipPtr clip, int group, float gain, bool loop) {
  // Mix() divides by the clip's length and relies on a step above 0, so a clip without samples or
  // a valid rate never gets a slot.
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return kNoVoice;
  AudioClipPtr released;  // freed after the lock, outside the callback's way
  std::lock_guard<std::mutex> lock(mutex_);
  // A finished voice that AfterUpdate() has not reclaimed yet counts as free, so a slot can be
  // reused within the same frame.
  auto free = std::find_if(voices_.begin(), voices_.end(),
                           [](const Voice& v) { return v.id == kNoVoice || !v.playing; });
  if (free == voices_.end()) {
    LogOnce(LogLevel::Warning, "audio-voices",
            "Audio: all " + std::to_string(voices_.size()) +
                " voices are busy; new sounds are dropped until one ends");
    return kNoVoice;
  }
  // Locals are destroyed in reverse order, so the old clip held here goes after the lock is
  // released.
  released = std::move(free->clip);
  Voice& v = *free;
  v = Voice{};
  v.id = nextVoice_++;
  // When the counter wraps around to 0 it skips to 1, since 0 means no voice.
  if (nextVoice_ == kNoVoice) nextVoice_ = 1;
  v.group = group;
  // The raw pointer stays valid because the slot keeps the clip alive. It is read here because
  // `clip` is moved from below.
  v.samples = clip->samples.data();
  v.length = clip->samples.size();
  // A 24000 Hz clip in a 48000 Hz mix advances 0.5 samples per frame, which keeps its pitch and
  // duration.
  v.step = static_cast<double>(clip->sampleRate) / sampleRate_;
  v.clip = std::move(clip);
  v.gain = std::max(0.0f, gain);
  v.groupGain = GroupGainOf(group);
  v.loop = loop;
  v.playing = true;
  return v.id;
}

void AudioMixer::Stop(VoiceId voice) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindVoice(voice)) v->playing = false;
}

void AudioMixer::StopGroup(int group) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) {
    if (v.id != kNoVoice && v.group == group) v.playing = false;
  }
}

void AudioMixer::ReleaseGroup(int group) {
  // StopGroup() takes the lock itself and std::mutex is not recursive, so it must return before
  // the lock is taken here.
  StopGroup(group);
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(groupGains_, [&](const GroupGain& g) { return g.group == group; });
}

void AudioMixer::SetGroupGain(int group, float gain) {
  gain = std::max(0.0f, gain);
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = std::find_if(groupGains_.begin(), groupGains_.end(),
                         [&](const GroupGain& g) { return g.group == group; });
  if (it == groupGains_.end()) {
    groupGains_.push_back({group, gain});
  } else {
    it->gain = gain;
  }
  // Each voice holds a copy of its group's gain, which spares Mix() a lookup but means a change
  // must be written to the live voices as well.
  for (Voice& v : voices_) {
    if (v.id != kNoVoice && v.group == group) v.groupGain = gain;
  }
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = FindVoice(voice)) v->loop = loop;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Voice& v : voices_) {
    if (v.id == voice && voice != kNoVoice) return v.playing;
  }
  return false;
}

int AudioMixer::playingVoices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  master_ = std::max(0.0f, volume);
}

void AudioMixer::AfterUpdate(float) {
  std::vector<AudioClipPtr> released;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) {
      // Moving the pointer out leaves the slot without a clip, so the reset in ReclaimFinished()
      // frees no samples under the lock.
      if (v.id != kNoVoice && !v.playing && v.clip) released.push_back(std::move(v.clip));
    }
    ReclaimFinished();
  }
  // `released` drops the clips here, on the main thread, after the lock.
}

// --- Mixing ------------------------------------------------------------------------------------

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const std::size_t total = static_cast<std::size_t>(frames) * channels_;
  // Voices add to the buffer, so it must start at silence, which is also the result when nothing
  // plays.
  std::memset(out, 0, total * sizeof(float));
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) {
    if (!v.playing) continue;
    // The lock is held for the whole call, so gain changes take effect from the next block.
    const float gain = v.gain * v.groupGain * master_;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= static_cast<double>(v.length)) {
        if (!v.loop) {
          v.playing = false;
          break;
        }
        // Subtracts whole lengths and keeps the fraction: position 10.5 in a clip of 4 samples
        // becomes 2.5. One subtraction would not be enough when the step is longer than the clip.
        v.position -= static_cast<double>(v.length) * std::floor(v.position / v.length);
      }
      // Linear interpolation between neighbours; a looping voice wraps to its start.
      const auto i = static_cast<std::size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i));
      // The last sample of a voice that does not loop has no successor and is paired with itself,
      // so it is held rather than read past the end.
      const std::size_t j = i + 1 < v.length ? i + 1 : (v.loop ? 0 : i);
      const float s = (v.samples[i] + (v.samples[j] - v.samples[i]) * frac) * gain;
      float* frame = out + static_cast<std::size_t>(f) * channels_;
      for (int c = 0; c < channels_; ++c) frame[c] += s;
      v.position += v.step;
    }
    // A sound that ends exactly with the block is marked finished now; otherwise it would count as
    // playing until the next call.
    if (v.playing && !v.loop && v.position >= static_cast<double>(v.length)) v.playing = false;
  }
  Limit(out, frames);
}

// Peak limiting with an instant attack: the gain drops the moment a frame would pass the
// ceiling, so nothing overshoots, and recovers smoothly, so a burst of hits does not pump.
void AudioMixer::Limit(float* out, int frames) {
  float g = limiterGain_;
  for (int f = 0; f < frames; ++f) {
    float* frame = out + static_cast<std::size_t>(f) * channels_;
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(frame[c]));
    // A peak of 1.78 gives 0.5, which brings that frame down to the ceiling of 0.89. One gain
    // serves all channels of a frame, so their balance is kept.
    const float target = peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.0f;
    g = target < g ? target : g + (target - g) * limiterRecovery_;
    if (g > 0.999f) g = 1;  // the last thousandth is inaudible; let go for good
    if (g == 1) continue;
    for (int c = 0; c < channels_; ++c) frame[c] = std::clamp(frame[c] * g, -1.0f, 1.0f);
  }
  // Carried over to the next call, so a release continues smoothly across block boundaries.
  limiterGain_ = g;
}

float AudioMixer::limiterGain() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return limiterGain_;
}

}  // namespace engine
