/*
 * Turns the state of the game into pointer events for one finger. Step picks a single branch by
 * priority: an advertisement, a screen outside play, a pending tap release, a power-up offer, and
 * last the slingshot. A shot begins in StepIdle, which picks a target and presses; StepAiming then
 * alternates between moving the finger, waiting for the preview and asking AimHoming for a better
 * drag, until Release fires. Button taps share the same finger through down_ and tapDown_, so a
 * tap spans two calls of Step. Random draws come from the scene, so their order matters for
 * repeatable runs.
 */
#include "app/autoplay_bot.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/level/game_core.h"
#include "game/props/food.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_prediction.h"
#include "game/stickmen/humanoid.h"
#include "game/ui/ad_overlay.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_passed.h"
#include "game/ui/ui_power_ups_rewarded.h"
#include "game/ui/ui_start_screen.h"
#include "game/ui/ui_upgrade_tab.h"
#include "game/ui/upgrade_button.h"

namespace app {

namespace {

constexpr int kFinger = 1;  // a touch, as the window numbers fingers
// The first guess of the landing point's travel per pixel of drag; learned while aiming.
constexpr float kMetresPerPixel = 0.04f;
// Physics steps that must see a resting finger before the preview shows its shot: one to move
// the pocket, one to draw the arc from it.
constexpr std::int64_t kStepsToShow = 2;

// Called from the constructor's initializer list, because input_ is a reference and has to be
// bound there.
engine::Input& InputOf(engine::Scene& scene) {
  engine::Input* input = scene.GetSystem<engine::Input>();
  assert(input && "AutoplayBot needs the scene's engine::Input: AddSystem<engine::Input>() first");
  return *input;
}

// Drops the height, so that directions and distances are measured on the floor.
engine::Vec3 Flat(const engine::Vec3& v) {
  return {v.x, 0, v.z};
}

// The fallback covers vectors with almost no length, such as the flat part of a direction pointing
// straight up, where dividing would give NaN.
engine::Vec3 Unit(const engine::Vec3& v, const engine::Vec3& fallback) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : fallback;
}

// The first of `names` shown and pressable below one of `screens`.
engine::GameObject* ShownButton(std::initializer_list<const engine::GameObject*> screens,
                                std::initializer_list<const char*> names) {
  // Names are the outer loop, so their order outranks that of the screens: an earlier name on the
  // last screen beats a later name on the first. Null screens are skipped.
  for (const char* name : names) {
    for (const engine::GameObject* screen : screens) {
      engine::GameObject* o = screen ? screen->FindDescendant(name) : nullptr;
      const auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
      if (button && o->activeInHierarchy() && button->interactable()) return o;
    }
  }
  return nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Scene& scene, engine::Vec2 screen, Settings settings)
    : scene_(scene), input_(InputOf(scene)), screen_(screen), settings_(settings) {
  assert(screen.x > 0 && screen.y > 0 && "AutoplayBot needs the screen size in pixels");
}

// Pauses, reading delays and the aiming limit are compared on this clock; MoveFinger goes by
// unscaledDeltaTime instead.
float AutoplayBot::Now() const {
  return static_cast<float>(scene_.time().time);
}

void AutoplayBot::Step() {
  game::GameData* data = game::GameData::Instance();
  if (!data) return;
  if (StepAdvertisement()) return;
  // Cleared only while nobody has won, so the take-back presses add up for as long as the same
  // loss stands.
  if (data->WhoWin == game::WhoWin::None) takeBacks_ = 0;
  if (data->WhoWin != game::WhoWin::None || !data->IsPlaying) {
    StepOutsidePlay(*data);
    return;
  }
  // Forgets the reading time, so the next start or end screen gets its full delay.
  buttonSeenAt_ = -1;
  // The tap that started play was pressed outside it; its release is sent here, before anything
  // else uses the finger.
  if (tapDown_) {
    TapRelease();
    return;
  }
  if (StepOffer()) return;
  game::LevelData* level = data->LevelData();
  game::Slingshot* sling = level ? level->PlayerSlingshot() : nullptr;
  if (!sling) {
    if (down_) Release();
    phase_ = Phase::Idle;
    return;
  }
  if (phase_ == Phase::Idle)
    StepIdle(*data, *sling);
  else
    StepAiming(*data, *sling);
}

bool AutoplayBot::StepAdvertisement() {
  game::AdOverlay* ad = game::AdOverlay::Instance();
  if (!ad || !ad->IsShowing()) {
    adSeen_ = false;
    return false;
  }
  // A tap still held when the advertisement appears is finished first. An aiming finger is lifted
  // below, which also drops the aim.
  if (tapDown_) {
    TapRelease();
    return true;
  }
  if (down_) Release();
  phase_ = Phase::Idle;
  buttonSeenAt_ = -1;
  const bool rewarded = ad->showing() == game::AdOverlay::Kind::Rewarded;
  // The decision is drawn once per advertisement; adSeen_ keeps later frames from drawing again. A
  // rewarded one of 30 s would be closed between 0.5 and 24 s, if at all.
  if (!adSeen_) {
    adSeen_ = true;
    engine::Random& r = scene_.random();
    if (rewarded) {
      adCloseEarly_ = r.Value() < settings_.closeEarlyChance;
      adCloseAt_ = r.Range(0.5f, ad->rewardedLength * 0.8f);
      if (!adCloseEarly_) ++counts_.adsWatched;
    } else {
      adCloseEarly_ = true;
      adCloseAt_ = ad->interstitialCloseAfter + r.Range(0.2f, 1.0f);
    }
  }
  // Returning true while waiting keeps the rest of Step from touching the game behind the
  // advertisement.
  if (!adCloseEarly_ || ad->shownFor() < adCloseAt_) return true;
  const engine::GameObject* tab = rewarded ? ad->rewardedTab.get() : ad->interstitialTab.get();
  engine::GameObject* close = ShownButton({tab}, {"AdCloseButton"});
  // The close button may not be pressable yet; adCloseEarly_ stays set, so the next frame tries
  // again.
  if (!close) return true;
  ++(rewarded ? counts_.adsClosedEarly : counts_.interstitialsClosed);
  adCloseEarly_ = false;  // one tap; the advertisement goes with it
  Tap(*close);
  return true;
}

void AutoplayBot::StepOutsidePlay(game::GameData& data) {
  if (tapDown_) {
    TapRelease();
    return;
  }
  if (down_) Release();
  phase_ = Phase::Idle;
  engine::GameObject* button = ShownContinueButton(data);
  if (!button) {
    buttonSeenAt_ = -1;
    return;
  }
  // A person reads the screen for a moment before tapping its button.
  const float now = Now();
  // A negative value means no button has been seen yet, so the delay counts from the first frame
  // that shows one.
  if (buttonSeenAt_ < 0) buttonSeenAt_ = now;
  const float read =
      data.WhoWin != game::WhoWin::None ? settings_.endScreenDelay : settings_.startScreenDelay;
  if (now - buttonSeenAt_ < read) return;
  // Each tap needs a fresh reading delay. With startScreenDelay at 0.8 s, two upgrades and then
  // the start button take at least 2.4 s.
  buttonSeenAt_ = -1;
  // On the start screen the money goes on upgrades first, one tap per look at the screen.
  if (data.WhoWin == game::WhoWin::None) {
    if (engine::GameObject* upgrade = AffordableUpgrade()) {
      ++counts_.upgradesBought;
      Tap(*upgrade);
      return;
    }
  }
  Tap(*button);
}

engine::GameObject* AutoplayBot::AffordableUpgrade() const {
  game::GameUI* ui = game::GameUI::Instance();
  const game::UI_UpgradeTab* tab = ui ? ui->UpgradeTab.get() : nullptr;
  if (!tab) return nullptr;
  // Attack comes first, so health is tapped only when the attack button cannot be bought or
  // pressed.
  for (const auto* ref : {&tab->attackUpgradeButton, &tab->healthUpgradeButton}) {
    game::UpgradeButton* b = ref->get();
    if (!b || b->UpgradeButtonState != game::UpgradeButtonState::CanBeBought) continue;
    engine::GameObject& o = b->gameObject();
    const auto* button = o.GetComponent<engine::Button>();
    if (button && o.activeInHierarchy() && button->interactable()) return &o;
  }
  return nullptr;
}

bool AutoplayBot::StepOffer() {
  game::GameUI* ui = game::GameUI::Instance();
  game::UI_PowerUpsRewarded* offer = ui ? ui->PowerUpsRewardedUI.get() : nullptr;
  if (!offer || !offer->IsShown()) {
    offerJudged_ = false;
    return false;
  }
  // An offer that appears during a drag is not judged until the finger is up, so the shot is not
  // interrupted.
  if (offerJudged_ || down_) return false;
  // Recorded before the draw, so a refusal stands while the offer is shown. Drawing again every
  // frame at a chance of 0.5 would leave only 1 in 32 offers untapped after five frames.
  offerJudged_ = true;
  if (scene_.random().Value() >= settings_.offerTapChance) return false;
  engine::GameObject* button = offer->rewardedButton.get();
  if (!button || !button->activeInHierarchy()) return false;
  ++counts_.offersTapped;
  Tap(*button);
  return true;
}

engine::GameObject* AutoplayBot::ShownContinueButton(const game::GameData& data) const {
  game::GameUI* ui = game::GameUI::Instance();
  if (!ui) return nullptr;
  if (data.WhoWin == game::WhoWin::None) {
    if (!data.IsOnStartScreen) return nullptr;
    const game::UI_StartScreen* start = ui->startScreen.get();
    return ShownButton({start ? start->startTab.get() : nullptr}, {"StartButton"});
  }
  const game::UI_LevelPassed* passed = ui->LevelPassedUI();
  const game::UI_LevelFailed* failed = ui->LevelFailedUI();
  // Once the tries are used up, the search falls through to the ordinary buttons, so a lost level
  // cannot keep the bot on the take-back forever.
  if (settings_.takeBack && takeBacks_ < settings_.takeBackTries) {
    if (engine::GameObject* steal = ShownButton(
            {failed ? failed->tab.get() : nullptr, failed ? failed->tabNoMeta.get() : nullptr},
            {"StealButton"}))
      return steal;
  }
  return ShownButton(
      {passed ? passed->tab.get() : nullptr, passed ? passed->tabNoMeta.get() : nullptr,
       failed ? failed->tab.get() : nullptr, failed ? failed->tabNoMeta.get() : nullptr},
      {"NextLevelButton", "NoThanksButton", "RestartButton"});
}

void AutoplayBot::Tap(const engine::GameObject& button) {
  const auto* rect = button.GetComponent<engine::RectTransform>();
  if (!rect) return;
  Press(rect->screenRect().center());
  // Makes the next Step send the release, so press and release reach the game in different frames.
  tapDown_ = true;
  ++counts_.buttonTaps;
  if (button.name() == "StealButton") ++takeBacks_;
}

// Lifts at finger_, still the spot pressed, as nothing moves the finger during a tap. Unlike
// Release it draws no pause before the next shot.
void AutoplayBot::TapRelease() {
  tapDown_ = false;
  down_ = false;
  ++counts_.releases;
  input_.Push({engine::PointerEvent::Phase::Up, kFinger, finger_});
}

void AutoplayBot::StepIdle(game::GameData& data, game::Slingshot& sling) {
  if (!sling.HasObjectConnected() || Now() < nextPressAt_) return;
  if (!PickTarget(data, target_)) return;
  BeginAim(sling);
}

void AutoplayBot::BeginAim(game::Slingshot& sling) {
  engine::Random& r = scene_.random();
  // Braced initializers are evaluated left to right, so x is drawn before y and a seeded run
  // repeats. On a 1000 by 2000 screen the press lands at x 440 to 560 and y 840 to 960.
  pressAt_ = {screen_.x * (0.5f + r.Range(-0.06f, 0.06f)),
              screen_.y * (settings_.pressHeight + r.Range(-0.03f, 0.03f))};
  Press(pressAt_);
  const engine::Transform& t = sling.transform();
  const engine::Vec3 forward = Unit(Flat(t.TransformDirection(engine::vec3::forward)), {0, 0, 1});
  const engine::Vec3 right = Unit(Flat(t.TransformDirection(engine::vec3::right)), {1, 0, 0});
  // Must come before FirstGuess, which solves with the response set here. At 0.04 m per pixel, a
  // target 4 m straight ahead of the seat gives a drag of 100 px downwards.
  homing_.Begin(forward, right, kMetresPerPixel);
  const float angle = r.Range(0.0f, 6.2831853f);
  // The square root spreads the points evenly over the disc: a draw of 0.25 gives half the radius,
  // and the inner half holds a quarter of the area. Without it they would crowd the centre.
  const float radius = settings_.aimNoise * std::sqrt(r.Value());
  aimNoise_ = {std::cos(angle) * radius, 0, std::sin(angle) * radius};
  want_ = ClampToScreen(pressAt_ + homing_.FirstGuess(sling.SeatPosition(), target_ + aimNoise_)) -
          pressAt_;
  aimStart_ = Now();
  phase_ = Phase::Aiming;
}

// Each call does one thing: lets go, moves the finger, waits for the preview, or chooses the next
// offset, which later calls then travel to.
void AutoplayBot::StepAiming(game::GameData& data, game::Slingshot& sling) {
  const float now = Now();
  // The charge fills while the mark rests on an opponent ready to fight.
  const bool charging = data.GainSuperHitValue > 0 && !data.SuperHitReady();
  const bool overTime =
      now - aimStart_ > settings_.aimTimeLimit + (charging ? data.SuperGainTimer : 0);
  if (!sling.HasObjectConnected() || overTime) {
    Release();
    return;
  }
  const engine::Time& time = scene_.time();
  // An event pushed after frame N is seen by frame N+1, so the physics steps are counted from the
  // end of that frame. If 41 steps have run by then, the preview is read from step 43 on, and no
  // earlier than frame N+2.
  if (time.frameCount == movedAtFrame_ + 1) movedAtStep_ = time.fixedStepCount;
  // Exact comparison works because MoveFinger ends by setting finger_ to this very sum.
  if (finger_ != pressAt_ + want_) {
    MoveFinger();
    return;
  }
  // The finger rests: wait until the pocket has followed it and the preview is drawn from there.
  const bool shown = time.frameCount > movedAtFrame_ + 1 &&
                     time.fixedStepCount >= movedAtStep_ + kStepsToShow && !sling.isStartingToAim;
  if (!shown) return;
  const game::ObjectTrajectoryPrediction* preview = game::ObjectTrajectoryPrediction::Instance();
  if (!preview || !preview->CurrentTrajectoryMark) {
    // Not pulled far enough for a preview yet: pull on.
    want_ = ClampToScreen(pressAt_ + want_ - engine::Vec2(0, 40)) - pressAt_;
    return;
  }
  // The target moves; a person follows it with the eye.
  PickTarget(data, target_);
  // The noise is fixed for the whole aim while the target moves, so the error stays steady instead
  // of being corrected away. If no target is found, target_ keeps its last value.
  const engine::Vec3 aim = target_ + aimNoise_;
  const engine::Vec3 landed = preview->lastPointPosNotLerped;
  // Measured to the noisy point: with 0.35 m of noise and 0.7 m of tolerance, a shot may be let go
  // up to 1.05 m from the target itself.
  if (AimHoming::Miss(landed, aim) <= settings_.closeEnough) {
    // On an opponent a person holds still until the super hit is ready.
    if (!charging) Release();
    return;
  }
  engine::Random& r = scene_.random();
  const engine::Vec2 jitter{r.Range(-1.0f, 1.0f) * settings_.fingerJitter,
                            r.Range(-1.0f, 1.0f) * settings_.fingerJitter};
  // Next gets want_, the offset the finger really reached, with earlier jitter and clamping
  // included; otherwise it would learn from a drag that never happened.
  const engine::Vec2 next = homing_.Next(want_, landed, aim) + jitter;
  want_ = ClampToScreen(pressAt_ + next) - pressAt_;
}

// Writes `out` only when it returns true. False means there is no level, or neither food nor a
// living opponent.
bool AutoplayBot::PickTarget(game::GameData& data, engine::Vec3& out) {
  game::LevelData* level = data.LevelData();
  if (!level) return false;
  const engine::Transform* home = level->PlayerHomeBasePoint();
  game::Food* food = level->CurrentFood();
  const engine::GameObject* carrier = food ? food->AttachedToHumanoid.get() : nullptr;
  const game::Humanoid* carrierStickman =
      carrier ? carrier->GetComponent<game::Humanoid>() : nullptr;
  // Food held by something that is not a Humanoid does not count as carried by a friend, so it
  // stays the target.
  const bool friendCarries =
      food && food->IsAttached && carrierStickman && carrierStickman->IsFriend();
  if (food && !friendCarries) {
    // Loose food, or an opponent running home with it.
    out = food->transform().position();
    return true;
  }
  // Our side has it, or there is none: stop the opponents nearest our base.
  const game::Slingshot* mine = level->PlayerSlingshot();
  const engine::Vec3 guard = home   ? home->position()
                             : mine ? mine->SeatPosition()
                                    : engine::Vec3(0);
  float best = std::numeric_limits<float>::max();
  bool found = false;
  for (const auto& ref : level->Opponents) {
    game::Humanoid* h = ref.get();
    if (!h || !h->IsAlive()) continue;
    const engine::Vec3 p = h->RootSkeletonPosition();
    const float d = glm::length(Flat(p - guard));
    if (d < best) {
      best = d;
      out = p;
      found = true;
    }
  }
  // With no opponent left alive, aims at the food even though a friend carries it.
  if (!found && food) {
    out = food->transform().position();
    found = true;
  }
  return found;
}

void AutoplayBot::MoveFinger() {
  const engine::Vec2 goal = pressAt_ + want_;
  const float step = settings_.fingerSpeed * static_cast<float>(scene_.time().unscaledDeltaTime);
  const engine::Vec2 d = goal - finger_;
  const float len = glm::length(d);
  // A zero frame time jumps straight to the goal. Otherwise 1400 px/s over 0.02 s is 28 px, so a
  // 100 px drag takes four moves, the last one cut to 16 px.
  Move(len <= step || step <= 0 ? goal : finger_ + d * (step / len));
}

void AutoplayBot::Press(engine::Vec2 at) {
  finger_ = at;
  down_ = true;
  ++counts_.presses;
  movedAtFrame_ = scene_.time().frameCount;
  input_.Push({engine::PointerEvent::Phase::Down, kFinger, at});
}

void AutoplayBot::Move(engine::Vec2 to) {
  finger_ = to;
  ++counts_.moves;
  // Every move restarts the wait for the preview in StepAiming.
  movedAtFrame_ = scene_.time().frameCount;
  input_.Push({engine::PointerEvent::Phase::Move, kFinger, to});
}

// While aiming, this is what fires the shot. The phase is reset even with the finger already up,
// but only a real lift sends an event and draws a pause.
void AutoplayBot::Release() {
  phase_ = Phase::Idle;
  if (!down_) return;
  down_ = false;
  ++counts_.releases;
  input_.Push({engine::PointerEvent::Phase::Up, kFinger, finger_});
  engine::Random& r = scene_.random();
  nextPressAt_ = Now() + r.Range(settings_.pauseMin, settings_.pauseMax);
}

// std::clamp needs ordered bounds: the screen must be at least 2 px wide and the press point at
// least 1 px up.
engine::Vec2 AutoplayBot::ClampToScreen(engine::Vec2 p) const {
  // The finger stays on the glass, and only pulls back: above the press point the game would
  // start the pull afresh.
  return {std::clamp(p.x, 1.0f, screen_.x - 1), std::clamp(p.y, 1.0f, pressAt_.y)};
}

}  // namespace app
