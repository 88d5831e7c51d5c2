#pragma once
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/random.h"

namespace engine {
class AudioSource;
}

namespace game {

class GameData;

// The game's sound effects, played as one-shots through the AudioSource on this object, and only
// while the player has sound on. Turning sound off also mutes what is still ringing. Every
// operation does nothing when its clip is missing or the scene has no AudioMixer.
class AudioManager : public engine::Component {
 public:
  // The scene's one AudioManager, found by type and cached; nullptr when there is none.
  static AudioManager* Instance();

  // The menu and outcome sounds.
  std::vector<engine::AudioClipPtr> fireworks;
  engine::AudioClipPtr tap;
  engine::AudioClipPtr gameOver;
  engine::AudioClipPtr levelPassed1;
  engine::AudioClipPtr levelPassed2;
  // The sounds of play.
  engine::AudioClipPtr launch;
  engine::AudioClipPtr flightHit;
  engine::AudioClipPtr punch;
  engine::AudioClipPtr boxCrush;
  engine::AudioClipPtr coin;

  engine::Ref<GameData> gameData;

  void Tap();
  void GameOver();
  // One clip of `fireworks`, drawn uniformly. The draw has its own generator, so sound leaves
  // the game's random sequence (and a seeded run) as it was.
  void Fireworks();
  // The two level-passed clips, started together.
  void LevelPassed();
  void Launch();
  void FlightHit();
  void Punch();
  void BoxCrushed();
  void Coin();

  engine::AudioSource* source() const { return source_.get(); }
  // How many one-shots were started since the scene began (muted or not).
  int playedCount() const { return played_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool SoundOn();
  void PlayOneShot(const engine::AudioClipPtr& clip, float volume);
  void FollowSetting();

  engine::Ref<engine::AudioSource> source_;
  int played_ = 0;
  engine::Random pick_{1};
};

}  // namespace game
