/*
 * Translates a component's state into mixer calls, using one mixer group for everything the source
 * plays and one voice id for the sound Play() started. Volume and mute act on the group, looping
 * and isPlaying() on that voice alone. The group is created at the first sound and given up in
 * OnDestroy(). The mixer is looked up in the scene on every call, so no pointer to it is kept.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

AudioMixer* AudioSource::Mixer() const {
  AudioMixer* mixer = scene().GetSystem<AudioMixer>();
  if (!mixer) {
    LogOnce(LogLevel::Warning, "audio-no-mixer",
            "Audio: the scene has no AudioMixer; sources stay silent");
  }
  return mixer;
}

int AudioSource::Group(AudioMixer& mixer) {
  if (group_ == 0) {
    group_ = mixer.NewGroup();
    // Set before the first voice starts, so volume or mute chosen earlier applies from its first
    // frame.
    mixer.SetGroupGain(group_, mute_ ? 0.0f : volume_);
  }
  return group_;
}

void AudioSource::PushGain() {
  // Without a group nothing has played yet; Group() passes on the current values when it creates
  // one.
  if (group_ == 0) return;
  if (AudioMixer* mixer = scene().GetSystem<AudioMixer>()) {
    mixer->SetGroupGain(group_, mute_ ? 0.0f : volume_);
  }
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  PushGain();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  PushGain();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  // One-shots are unaffected, and with no current voice the mixer ignores the call.
  if (AudioMixer* mixer = scene().GetSystem<AudioMixer>()) mixer->SetLoop(voice_, loop);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  AudioMixer* mixer = Mixer();
  if (!mixer) return;
  // Stops only the previous Play() voice; one-shots in the same group go on.
  mixer->Stop(voice_);
  if (!clip) {
    LogOnce(LogLevel::Warning, "audio-no-clip:" + gameObject().name(),
            "Audio: source on '" + gameObject().name() + "' was told to play without a clip");
    voice_ = AudioMixer::kNoVoice;
    return;
  }
  // The voice's own gain stays at 1 because the volume is already in the group's gain; passing it
  // here would apply it twice.
  voice_ = mixer->Play(clip, Group(*mixer), 1.0f, loop_);
}

void AudioSource::Stop() {
  if (group_ == 0) return;
  if (AudioMixer* mixer = scene().GetSystem<AudioMixer>()) mixer->StopGroup(group_);
  voice_ = AudioMixer::kNoVoice;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !oneShot) return;
  AudioMixer* mixer = Mixer();
  if (!mixer) return;
  // The voice id is not kept, so a one-shot can be reached afterwards only through its group. At
  // volume 0.5 and scale 0.5 it sounds at 0.25.
  mixer->Play(std::move(oneShot), Group(*mixer), std::max(0.0f, volumeScale), false);
}

bool AudioSource::isPlaying() const {
  if (voice_ == AudioMixer::kNoVoice) return false;
  const AudioMixer* mixer = scene().GetSystem<AudioMixer>();
  return mixer && mixer->IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  if (group_ == 0) return;
  if (AudioMixer* mixer = scene().GetSystem<AudioMixer>()) mixer->ReleaseGroup(group_);
  // Back to no group, so the released id is not used again.
  group_ = 0;
}

}  // namespace engine
