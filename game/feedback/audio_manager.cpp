/*
 * Plays named effects through a single AudioSource and keeps its mute state in step with the
 * player's sound switch. The named calls end in PlayOneShot, which checks the clip, the switch and
 * the source before it plays and counts. FollowSetting runs on waking, each update and before each
 * shot, and goes through velmor to change the source.
 */
#include "game/feedback/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/core/game_data.h"
#include "game/services/velmor_imp.h"

namespace game {

namespace {
// Punches come in flurries during a brawl; they sit under the other sounds.
constexpr float kPunchVolume = 0.55f;
}  // namespace

AudioManager* AudioManager::Instance() {
  engine::Scene* scene = engine::Scene::Current();
  return scene ? scene->Single<AudioManager>() : nullptr;
}

void AudioManager::Awake() {
  gameData = GameData::Instance();
  engine::AudioSource* s = GetComponent<engine::AudioSource>();
  if (!s) s = gameObject().AddComponent<engine::AudioSource>();
  source_ = s;
  FollowSetting();
}

void AudioManager::Update() {
  FollowSetting();
}

bool AudioManager::SoundOn() {
  // Looked up again while empty, since the hub may not have existed yet in Awake. Without one,
  // sound counts as off.
  if (!gameData) gameData = GameData::Instance();
  const GameData* data = gameData.get();
  return data && data->Sound();
}

// The switch may flip from the settings panel at any moment: what still rings goes quiet with it.
void AudioManager::FollowSetting() {
  engine::AudioSource* s = source_.get();
  if (!s) return;
  const bool on = SoundOn();
  // Velmor is called only when the mute state disagrees with the switch, so the check in each
  // update stays cheap.
  if (s->mute() == !on) return;
  GameData* data = gameData.get();
  VelmorImp& velmor = data && data->velmor ? *data->velmor : CREATOR::GetVelmor();
  velmor.EnableSound(s, on);
}

void AudioManager::PlayOneShot(const engine::AudioClipPtr& clip, float volume) {
  if (!clip || !SoundOn()) return;
  engine::AudioSource* s = source_.get();
  if (!s) return;
  // Sound may have been switched on since the last update; without this the shot would start on a
  // source that is still muted.
  FollowSetting();
  s->PlayOneShot(clip, volume);
  ++played_;
}

void AudioManager::Tap() {
  PlayOneShot(tap, 2);
}

void AudioManager::GameOver() {
  PlayOneShot(gameOver, 2);
}

void AudioManager::Fireworks() {
  // PickIndex needs at least one clip to choose from.
  if (fireworks.empty()) return;
  PlayOneShot(fireworks[pick_.PickIndex(fireworks.size())], 1.5f);
}

void AudioManager::LevelPassed() {
  PlayOneShot(levelPassed2, 1.3f);
  PlayOneShot(levelPassed1, 1.2f);
}

void AudioManager::Launch() {
  PlayOneShot(launch, 1);
}

void AudioManager::FlightHit() {
  PlayOneShot(flightHit, 1);
}

void AudioManager::Punch() {
  PlayOneShot(punch, kPunchVolume);
}

void AudioManager::BoxCrushed() {
  PlayOneShot(boxCrush, 1);
}

void AudioManager::Coin() {
  PlayOneShot(coin, 0.8f);
}

}  // namespace game
