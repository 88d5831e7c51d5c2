#pragma once
// Where a run's sound goes: the window plays the game scene's mixer on the sound device; a
// headless run mixes on the game clock instead (it runs faster than real time), and can keep the
// mix as a WAV file to listen to later.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/sound_measure.h"

namespace engine {
class AudioMixer;
class Scene;
}  // namespace engine

namespace app {

// Opens the device for the scene's mixer; false (said why) when there is none to open.
bool OpenSoundDevice(engine::Scene& scene);
// No sound from the scene this run: the effects' source is switched off. The player's stored
// sound setting stays as it is.
void MuteGameSound(engine::Scene& scene);

class GameClockMix {
 public:
  // `keep`: hold the samples for Write(). Without a mixer in the scene nothing is mixed.
  GameClockMix(engine::Scene& scene, bool keep);

  // Mixes `seconds` of game time, carrying the fraction of a frame over to the next call.
  void Advance(double seconds);
  // The kept mix as a 16-bit WAV, written whole or not at all.
  bool Write(const std::filesystem::path& file, std::string* error) const;

  double seconds() const;
  const engine::SoundLevels& levels() const { return levels_; }

 private:
  engine::AudioMixer* mixer_ = nullptr;
  bool keep_;
  double owed_ = 0;  // frames not mixed yet
  long long frames_ = 0;
  double sumSquares_ = 0;
  std::vector<float> block_;
  std::vector<float> kept_;
  engine::SoundLevels levels_;
};

}  // namespace app
