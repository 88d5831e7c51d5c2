// The decision loop: every 0.4 s a stickman on the ground chooses its next errand.
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/humanoid_food.h"
#include "game/stickmen/rosters.h"

namespace game {

namespace {
constexpr float kDecisionPeriod = 0.4f;  // [Units: s] scaled
}  // namespace

// Restarts the loop from scratch. The flag is cleared before the life check, so a dead stickman is
// left with no loop and isAiActive false.
void Humanoid::StartAiRoutine() {
  aiRoutine.Stop();
  isAiActive = false;
  if (!IsAlive()) return;
  aiRoutine = StartRoutine(DecisionRoutine());
  isAiActive = true;
}

// Stops the decision loop alone; the stickman's other routines have their own handles and are not
// touched here.
void Humanoid::StopAiRoutine() {
  aiRoutine.Stop();
  isAiActive = false;
}

engine::Routine Humanoid::DecisionRoutine() {
  // Life is tested again after each wait, so the loop ends by itself within one period of a death.
  // The wait is in scaled time, so slow motion stretches it.
  while (IsAlive()) {
    ProcessAiBehavior();
    co_await engine::WaitForSeconds{kDecisionPeriod};
  }
}

// Restarts a loop that is not marked active, but only during play. A stickman still getting up is
// finished at once, whatever its countdown says.
void Humanoid::CheckAIState() {
  if (!isAiActive && IsPlaying()) StartAiRoutine();
  if (State == HumanoidState::GettingUp) GetUpFinished();
}

// Decides immediately instead of waiting out the rest of the 0.4 s period.
void Humanoid::EnemyIsDead() {
  ProcessAiBehavior();
}

void Humanoid::ProcessAiBehavior() {
  if (!IsAlive() || isFreezed) {
    StopAiRoutine();
    SetAgentEnabled(false);
  }
  // Reanimation outranks the other errands: once it sets off for a body, the rest of the decision
  // is skipped. A stickman already on that errand is not asked again, and gets its animator
  // switched back on if something had disabled it.
  if (State != HumanoidState::RunningForReanimation && State != HumanoidState::Reanimating) {
    if (CheckIfCanRunForReanimation()) return;
  } else if (engine::Animator* a = animator.get(); a && !a->enabled() && IsAlive()) {
    a->SetEnabled(true);
  }
  Food* food = CurrentFood();
  switch (State) {
    case HumanoidState::Idle:
      if (!IsBossLevel()) {
        RunForFood();
      } else {
        currentTarget = FindNearestNotFriendlyHumanoid(true);
        // Without an opponent the boss-level stickman stays idle and searches again at the next
        // decision.
        if (currentTarget) RunForFight(currentTarget.get());
      }
      break;
    case HumanoidState::GettingUp:
      // With the default blend time of 1 the countdown has to reach 2 before getting up is
      // finished here.
      if (getUpCountDown < lerpRagdollAndAnimationTimer + 1) {
        getUpCountDown += time().deltaTime;
      } else {
        GetUpFinished();
      }
      StopAction();
      break;
    case HumanoidState::OnStun:
      StopAction();
      break;
    case HumanoidState::RunningForFood: {
      if (!food) break;
      Humanoid* holder = FoodHolder(*food);
      if (!holder && IsStandingWithinReachOf(*food)) {
        TakeFood(*food);
      } else if (!holder) {
        RunForFood();
      } else if (holder->IsFriend() != isFriend) {
        RunForFight(holder);
      } else {
        Humanoid* t = FindNearestNotFriendlyHumanoid(true);
        // The search can return an opponent that is not ready to fight, hence the second check;
        // otherwise the stickman keeps close to its team-mate with the food.
        if (t && t->IsReadyToFight()) {
          RunForFight(t);
        } else {
          RunCloseToFood();
        }
      }
      break;
    }
    case HumanoidState::RunningForFight: {
      Humanoid* target = currentTarget.get();
      // While the target holds the food, the current run is left as it is: no distance check and
      // no change of target.
      if (food && target && FoodHolder(*food) == target) break;
      Humanoid* boss = LevelBoss();
      if (target && (target->IsReadyToFight() || target == boss)) {
        // With the default reach of 4, a target 3 m away is fought now. At 9 m the boss is run at
        // again, while an ordinary target gives way to whatever the search returns.
        if (DistanceTo(*target) <= handToHandFightDistance) {
          StartFight();
        } else if (target == boss) {
          RunForFight(boss);
        } else {
          currentTarget = FindNearestNotFriendlyHumanoid(true);
        }
      } else {
        RunForFood();
      }
      break;
    }
    case HumanoidState::RunningForReanimation:
      // The body came back to life before it was reached, so the errand is dropped for the food.
      if (Humanoid* t = currentTarget.get(); t && t->IsAlive()) {
        State = HumanoidState::Idle;
        RunToFoodPos();
      }
      CheckReanimaitonDistance();
      break;
    case HumanoidState::Reanimating:
      if (!reanimatingTarget) RunForFood();
      break;
    case HumanoidState::OnFight:
      if (!currentTarget) currentTarget = FindNearestNotFriendlyHumanoid(true);
      CheckFightDistance();
      break;
    case HumanoidState::RunningWithFood:
      if (hasFood) {
        if (CheckIfHasFood()) {
          CheckIfOpponentIsTooClose();
        } else {
          // The food went astray: let go of whatever still hangs under this stickman.
          DropFoodFoundUnder(gameObject());
          hasFood = false;
          CheckFightDistance();
        }
      }
      // Not an else: the branch above may just have cleared hasFood, and the run for food then
      // starts within the same decision.
      if (!hasFood) RunForFood();
      break;
    case HumanoidState::isHurricane: {
      Humanoid* t = currentTarget.get();
      for (const auto& caught : hurricaneConnectedHumanoids) {
        // A target already caught no longer needs chasing, so another is looked for.
        if (t && caught.get() == t) t = nullptr;
      }
      if (!t) t = FindNearestNotFriendlyHumanoid(true);
      currentTarget = t;
      // A flyer is chased too: it comes down somewhere near.
      const bool chased = t && t->State != HumanoidState::RunToSlingshot &&
                          t->State != HumanoidState::Sitting && t->State != HumanoidState::Dead &&
                          !t->IsHurricane;
      // The boss is chased whatever its state; others are left alone while heading for or sitting
      // on the slingshot, dead, or spinning themselves.
      if (t && (chased || t == LevelBoss())) {
        RunToPosition(&t->gameObject(), engine::vec3::zero, HumanoidState::isHurricane);
      } else {
        HurricaneWander();
      }
      break;
    }
    default:
      break;
  }
}

Humanoid* Humanoid::FindNearestNotFriendlyHumanoid(bool onlyReadyToFight) {
  LevelData* level = Level();
  if (!level) return nullptr;
  // A reference to the level's own list, so the erasing below changes it for everyone who reads
  // it.
  auto& roster = UnappropriateList(*level, *this);
  if (IsHurricane) {
    // Caught stickmen leave their team's roster for good.
    for (const auto& caught : hurricaneConnectedHumanoids) {
      roster.erase(std::remove(roster.begin(), roster.end(), caught.get()), roster.end());
    }
  }
  Humanoid* best = nullptr;
  auto it = std::find_if(roster.begin(), roster.end(), [](const auto& r) { return !!r; });
  if (it != roster.end()) best = it->get();
  for (const auto& ref : roster) {
    Humanoid* m = ref.get();
    if (!m) continue;
    if (m->IsReadyToFight()) {
      if (!best || DistanceTo(*m) < DistanceTo(*best)) best = m;
    } else if (!onlyReadyToFight && !best) {
      best = m;
    }
  }
  return best;
}

// On a boss level the answer is the boss. Elsewhere an opponent holding the food takes precedence
// over the random pick, which may be null for an empty roster or a dead reference.
Humanoid* Humanoid::FindEnemy() {
  if (IsBossLevel()) return LevelBoss();
  LevelData* level = Level();
  if (!level) return nullptr;
  auto& roster = UnappropriateList(*level, *this);
  Humanoid* m = roster.empty() ? nullptr : roster[random().PickIndex(roster.size())].get();
  if (Food* food = CurrentFood()) {
    Humanoid* holder = FoodHolder(*food);
    if (holder && holder->IsFriend() != isFriend) return holder;
  }
  return m;
}

void Humanoid::CheckIfOpponentIsTooClose() {
  if (isLocked) return;
  Humanoid* t = FindNearestNotFriendlyHumanoid(true);
  if (!t) return;
  // Super-speed stickmen and archers skip this courtesy and may turn on an opponent a team-mate
  // has already targeted.
  if (State == HumanoidState::RunningWithFood && !IsSuperSpeed && !IsHasBow) {
    // A carrier leaves an opponent that a team-mate already took on to that team-mate.
    if (LevelData* level = Level()) {
      for (const auto& ref : AppropriateList(*level, *this)) {
        const Humanoid* mate = ref.get();
        if (mate && mate != this && mate->currentTarget.get() == t) return;
      }
    }
  }
  // By default a carrier reacts within 4 m and others within 1.2 m, so an opponent 3 m away stops
  // only the carrier. Exactly at the threshold nothing happens.
  const float threshold = State == HumanoidState::RunningWithFood ? fightDistanceIfRunningWithFood
                                                                  : fightStoppingDistance;
  if (t->IsReadyToFight() && DistanceTo(*t) < threshold) RunForFight(t);
}

// Holds the stickman idle for 3 s. The lock also silences CheckIfOpponentIsTooClose until
// ActivateAIOnStealObject lifts it.
void Humanoid::DelayedActivateAIOnStealObject() {
  SetTrigger(idleKey);
  isLocked = true;
  StopAiRoutine();
  Invoke("ActivateAIOnStealObject", 3, [this] { ActivateAIOnStealObject(); });
}

void Humanoid::ActivateAIOnStealObject() {
  // Unlocked before the loop starts, so its decisions can react to close opponents again.
  isLocked = false;
  StartAiRoutine();
  RunForFood();
}

}  // namespace game
