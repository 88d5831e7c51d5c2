#pragma once
#include "engine/audio/audio_clip.h"

namespace game {

class AudioManager;

// The game's effects, synthesized when the scene is built: no recorded sound is shipped, and the
// same sample rate gives the same samples every run.
struct SoundBank {
  engine::AudioClipPtr tap;           // a short bright click
  engine::AudioClipPtr gameOver;      // three falling notes ending in a low slide
  engine::AudioClipPtr fireworks[3];  // a rising whistle, a boom and crackle; three variants
  engine::AudioClipPtr levelPassed1;  // a rising major arpeggio
  engine::AudioClipPtr levelPassed2;  // a warm major chord that swells and fades under it
  engine::AudioClipPtr launch;        // the sling's twang with air rushing after it
  engine::AudioClipPtr flightHit;     // a body slamming into another
  engine::AudioClipPtr punch;         // a quick dry smack
  engine::AudioClipPtr boxCrush;      // splintering wood: cracks over a hollow knock
  engine::AudioClipPtr coin;          // two bright bell notes, the second higher
};

// [Units: Hz] [Limit: > 0]
SoundBank MakeSoundBank(int sampleRate = 48000);
// Hands every clip of `bank` to `manager`.
void LoadSoundBank(AudioManager& manager, const SoundBank& bank);

}  // namespace game
