#pragma once
// The built-in player. It plays the game scene as a person with one finger would, only through
// the scene's pointer input: while a friend sits in the player's slingshot it presses on the
// touch area, drags over a few frames while watching where the shot preview says the stickman
// will land, corrects its finger, and lets go once the mark is close to what it aims at (or when
// it has aimed for as long as a person would). Its pacing and aim noise come from the scene's
// seeded random, so a run repeats exactly with the same seed and frame time. An advertisement
// in front of the game it watches to the end, or, now and then by the same random, closes early
// (an interstitial as soon as it may); with `takeBack` it continues a lost level through the
// take-back button's advertisement before it restarts one.
#include <cstdint>

#include "app/autoplay_aim.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Input;
class Scene;
}  // namespace engine

namespace game {
class GameData;
class Slingshot;
}  // namespace game

namespace app {

class AutoplayBot {
 public:
  // [Units: s of game time, px, m]
  struct Settings {
    float pauseMin = 0.3f, pauseMax = 0.8f;  // between a shot and the next press
    float settleTime = 0.05f;       // the finger rests this long before the preview is read
    float aimTimeLimit = 2.5f;      // a person lets go after this long whatever the mark says
    float fingerSpeed = 1400;       // how fast the finger travels across the glass
    float closeEnough = 0.7f;       // a landing this near the aim point is good enough
    float aimNoise = 0.35f;         // spread of the aim point around the target
    float fingerJitter = 2;         // tremor of a held finger
    float startScreenDelay = 0.8f;  // reading the start screen before tapping its button
    float endScreenDelay = 1.5f;    // reading the end screen before tapping its button
    float pressHeight = 0.45f;      // of the screen height, from the bottom
    bool takeBack = false;          // a lost level: the take-back button before the restart
    int takeBackTries = 2;          // presses of the take-back per loss before the restart
    float closeEarlyChance = 0.2f;  // of a rewarded advertisement closed before its end [0..1]
    float offerTapChance = 0.5f;    // of a rewarded power-up offer being tapped [0..1]
  };

  // What the bot has done, for reports and tests.
  struct Counts {
    int presses = 0, moves = 0, releases = 0;
    int buttonTaps = 0;
    int adsWatched = 0, adsClosedEarly = 0, interstitialsClosed = 0;
    int upgradesBought = 0, offersTapped = 0;
  };

  // `scene` must carry an engine::Input system and outlive the bot. `screen` is the drawn (or
  // headless) screen the pointer positions are in. [Units: px] [Limit: > 0]
  AutoplayBot(engine::Scene& scene, engine::Vec2 screen, Settings settings);
  AutoplayBot(engine::Scene& scene, engine::Vec2 screen) : AutoplayBot(scene, screen, Settings{}) {}

  void SetScreenSize(engine::Vec2 screen) { screen_ = screen; }
  // Once per frame, after the frame ran: looks at the game and pushes the pointer events the
  // next frame will see.
  void Step();

  const Counts& counts() const { return counts_; }

 private:
  enum class Phase { Idle, Aiming };

  // True while an advertisement is in front of the game: it is watched or closed, nothing else.
  bool StepAdvertisement();
  void StepOutsidePlay(game::GameData& data);
  void StepIdle(game::GameData& data, game::Slingshot& sling);
  void StepAiming(game::GameData& data, game::Slingshot& sling);
  void BeginAim(game::Slingshot& sling);
  bool PickTarget(game::GameData& data, engine::Vec3& out);
  void MoveFinger();
  void Press(engine::Vec2 at);
  void Move(engine::Vec2 to);
  void Release();
  engine::Vec2 ClampToScreen(engine::Vec2 p) const;
  float Now() const;
  // The button that goes on from the start or end screen, once it is shown; else null.
  engine::GameObject* ShownContinueButton(const game::GameData& data) const;
  // An upgrade button the money pays for, on the start screen; else null.
  engine::GameObject* AffordableUpgrade() const;
  // During play: a rewarded offer just shown is tapped or let go, once, by the random.
  bool StepOffer();
  // Presses `button` this frame; the release follows the next.
  void Tap(const engine::GameObject& button);
  void TapRelease();

  engine::Scene& scene_;
  engine::Input& input_;
  engine::Vec2 screen_;
  Settings settings_;
  Counts counts_;
  AimHoming homing_;

  Phase phase_ = Phase::Idle;
  bool down_ = false;
  engine::Vec2 pressAt_{0}, finger_{0};
  engine::Vec2 want_{0};    // the drag offset the finger is heading for
  engine::Vec3 target_{0};  // the aim point, noise included [Units: m]
  engine::Vec3 aimNoise_{0};
  float aimStart_ = 0;
  std::int64_t movedAtFrame_ = -10, movedAtStep_ = 0;  // the finger's last press or move
  float nextPressAt_ = 0;
  float buttonSeenAt_ = -1;  // when the button to go on was first seen
  bool tapDown_ = false;     // a button tap waits for its release
  bool adSeen_ = false;      // the advertisement in front has been looked at
  bool adCloseEarly_ = false;
  float adCloseAt_ = 0;       // [Units: s] of the advertisement's own time
  int takeBacks_ = 0;         // take-back presses since the level was lost
  bool offerJudged_ = false;  // the offer on screen has been decided on
};

}  // namespace app
