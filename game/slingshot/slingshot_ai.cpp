/*
 * Drives the Slingshot on its own object through the calls of an ordinary shot: PrepareToShoot, a
 * run of TryToMovePushPart, then StartPushObject. StartAim draws the pull and its duration, and
 * AimRoutine advances the pull frame by frame as long as MustHold allows it.
 */
#include "game/slingshot/slingshot_ai.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/services/velmor_imp.h"
#include "game/slingshot/slingshot.h"

namespace game {

Slingshot* SlingshotAI::Own() const {
  return GetComponent<Slingshot>();
}

void SlingshotAI::StartAim() {
  StopAim();
  engine::Random& r = scene().random();
  const float x = r.Range(xMin, xMax);
  const float z = r.Range(zMin, zMax);
  const float aimTime = r.Range(aimTimerMin, aimTimerMax);
  aimRoutine_ = StartRoutine(AimRoutine({x, 0, z}, aimTime));
}

void SlingshotAI::StopAim() {
  aimRoutine_.Stop();
}

bool SlingshotAI::MustHold() const {
  GameData* data = GameData::Instance();
  const LevelData* level = data ? data->LevelData() : nullptr;
  const Slingshot* own = Own();
  const Slingshot* player = level ? level->PlayerSlingshot() : nullptr;
  const int playerShots = player ? player->shootedCount : 0;
  // With both counts at 1 the opponents hold; the player's second shot makes it 1 against 2 and
  // frees them. This rule comes before the configured wait for the first shot, which in turn comes
  // before the IsPlaying test.
  if (level && level->OpponentsWaitForPlayerToShoot) return own && own->shootedCount >= playerShots;
  if (data && data->velmor &&
      data->velmor->publisher().GameConfig().opponent_wait_for_first_shot == 1)
    return playerShots < 1;
  return !data || !data->IsPlaying;
}

engine::Routine SlingshotAI::AimRoutine(engine::Vec3 target, float aimTime) {
  Slingshot* sling = Own();
  if (!sling) co_return;
  sling->isAiming = true;
  sling->PrepareToShoot();
  float t = 0;
  while (t < aimTime) {
    // t stands still during a hold, so the pull goes on from where it stopped instead of jumping
    // ahead.
    if (MustHold()) {
      co_await engine::WaitForSeconds{holdSeconds};
      co_await engine::NextFrame{};
      continue;
    }
    t += time().deltaTime;
    sling->TryToMovePushPart(engine::Lerp(engine::Vec3(0), target, t / aimTime));
    co_await engine::NextFrame{};
  }
  const GameData* data = GameData::Instance();
  if (data && data->Level() < data->SlingshotAiCannotShootTillLevel)
    co_await engine::WaitForSeconds{lowLevelLinger};
  sling->StartPushObject();
}

}  // namespace game
