/*
 * Connects a scene's mixer to an output: the sound device, or blocks mixed on request as game time
 * advances. GameClockMix looks the mixer up once, when constructed, so the mixer must exist by
 * then and outlive it. Advance updates levels and length block by block; Write encodes what was
 * kept.
 */
#include "app/sound_output.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/atomic_file.h"
#include "game/feedback/audio_manager.h"

namespace app {

bool OpenSoundDevice(engine::Scene& scene) {
  engine::AudioMixer* mixer = scene.GetSystem<engine::AudioMixer>();
  if (!mixer) return false;
  if (!mixer->OpenDevice()) return false;
  engine::LogInfo("audio: playing through the " + mixer->driverName() + " driver");
  return true;
}

void MuteGameSound(engine::Scene& scene) {
  auto* manager = scene.FindObjectOfType<game::AudioManager>(true);
  if (engine::AudioSource* source = manager ? manager->source() : nullptr)
    source->SetEnabled(false);
}

GameClockMix::GameClockMix(engine::Scene& scene, bool keep)
    : mixer_(scene.GetSystem<engine::AudioMixer>()), keep_(keep) {}

void GameClockMix::Advance(double seconds) {
  if (!mixer_ || seconds <= 0) return;
  // At 48000 Hz, calls of 0.00001 s owe 0.48 frames each: two calls mix nothing, the third reaches
  // 1.44, mixes one frame and leaves 0.44.
  owed_ += seconds * mixer_->sampleRate();
  const auto frames = static_cast<int>(std::floor(owed_));
  if (frames <= 0) return;
  owed_ -= frames;
  const int channels = mixer_->channels();
  block_.resize(static_cast<std::size_t>(frames) * channels);
  mixer_->Mix(block_.data(), frames);
  const engine::SoundLevels block = engine::MeasureLevels(block_.data(), block_.size());
  levels_.peak = std::max(levels_.peak, block.peak);
  levels_.fullScaleSamples += block.fullScaleSamples;
  // Squared RMS times sample count restores the block's sum of squares, so blocks of different
  // lengths weigh correctly: 100 samples at 0.5 and 300 at 0.1 give 0.26 overall, not 0.3.
  sumSquares_ += static_cast<double>(block.rms) * block.rms * static_cast<double>(block_.size());
  frames_ += frames;
  const double count = static_cast<double>(frames_) * channels;
  levels_.rms = static_cast<float>(std::sqrt(sumSquares_ / count));
  if (keep_) kept_.insert(kept_.end(), block_.begin(), block_.end());
}

double GameClockMix::seconds() const {
  return mixer_ ? static_cast<double>(frames_) / mixer_->sampleRate() : 0.0;
}

bool GameClockMix::Write(const std::filesystem::path& file, std::string* error) const {
  if (!mixer_) {
    if (error) *error = "the scene has no mixer";
    return false;
  }
  // With `keep` false there are no samples to encode.
  engine::AtomicFileWriter writer(file);
  if (!writer.Write(engine::EncodeWav(kept_, mixer_->sampleRate(), mixer_->channels())) ||
      !writer.Commit()) {
    if (error) *error = writer.error();
    return false;
  }
  return true;
}

}  // namespace app
