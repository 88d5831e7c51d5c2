#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

// Plays clips through the scene's AudioMixer. Sound is not placed in space: every source is
// heard at full level (the game plays its effects at the listener anyway).
//
// `Play()` plays `clip` (restarting it if it already plays); `PlayOneShot` adds overlapping
// sounds that end by themselves. Volume and mute apply at once to everything the source plays,
// one-shots included; a muted source keeps playing silently. Stop(), disabling or destroying the
// source silences all of it. Without an AudioMixer in the scene, nothing plays (reported once).
class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool playOnEnable = false;

  // [Limit: 0..1] Clamped.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  void Play();
  void Stop();
  // `clip` once at volume × volumeScale, alongside whatever else plays. [Limit: volumeScale >= 0]
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
  // Whether `clip` started by Play() is still sounding (one-shots do not count).
  bool isPlaying() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioMixer* Mixer() const;
  int Group(AudioMixer& mixer);
  void PushGain();

  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  int group_ = 0;  // 0: none yet
  AudioMixer::VoiceId voice_ = AudioMixer::kNoVoice;
};

}  // namespace engine
