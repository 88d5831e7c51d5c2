// Runs over the navigation surface, and the food errands: fetch, wait, escort, carry, deliver.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/core/level_flow.h"
#include "game/feedback/haptic_manager.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/humanoid_food.h"

namespace game {

namespace {
// [Units: m] A flying body that stays this near one place...
constexpr float kFlightRestRadius = 0.15f;
// [Units: s] ...this long lies on something that holds it.
constexpr float kFlightRestTime = 0.5f;
constexpr float kStandingSpeed = 0.05f;  // [Units: m/s] below this the agent counts as standing

// A loose item's cut in the surface can sever a narrow walkway, and the point of the surface
// nearest the item's centre may then lie on the far side, reached only the long way round
// while the item lies within reach. Aiming a little towards the runner settles the side.
engine::Vec3 NearSideOf(const engine::Vec3& item, const engine::Vec3& runner, float bias) {
  engine::Vec3 towards = runner - item;
  towards.y = 0;
  const float d = glm::length(towards);
  return d > 1e-3f ? item + towards * (std::min(bias, d) / d) : item;
}

bool IsTagged(const engine::Collision& c, const char* tag) {
  if (c.gameObject().CompareTag(tag)) return true;
  return c.rigidbody && c.rigidbody->gameObject().CompareTag(tag);
}
}  // namespace

void Humanoid::RunToPosition(engine::GameObject* position, const engine::Vec3& destinationModifier,
                             HumanoidState whileState) {
  if (!IsHurricane) {
    SetMoveTrigger();
    actionRoutine.Stop();
  }
  if (engine::NavMeshAgent* a = ai.get(); a && !a->enabled()) a->SetEnabled(true);
  if (position) {
    actionRoutine = StartRoutine(MovementRoutine(engine::Ref<engine::GameObject>(position),
                                                 destinationModifier, whileState));
  }
}

engine::Routine Humanoid::MovementRoutine(engine::Ref<engine::GameObject> targetPos,
                                          engine::Vec3 destinationModifier,
                                          HumanoidState whileState) {
  bool idle = false;
  for (;;) {
    const TickResult r = MovementTick(targetPos.get(), destinationModifier, whileState, idle);
    if (r == TickResult::End) co_return;
    if (r == TickResult::WaitExtraFrame) co_await engine::NextFrame{};
    co_await engine::NextFrame{};
  }
}

// One tick of a run.
Humanoid::TickResult Humanoid::MovementTick(engine::GameObject* target,
                                            const engine::Vec3& destinationModifier,
                                            HumanoidState whileState, bool& idle) {
  engine::NavMeshAgent* agent = ai.get();
  if (State != whileState || (State == HumanoidState::RunningWithFood && !hasFood) || !target ||
      !agent || !agent->enabled()) {
    if (IsPlaying() && IsAlive()) {
      if (CurrentFood()) {
        RunForFood();
      } else {
        SetAgentEnabled(true);
        RunToFoodPos();
      }
    }
    return TickResult::End;
  }
  if (!IsAlive()) SetDead();
  engine::Vec3 goal = target->transform().position() + destinationModifier;
  switch (whileState) {
    case HumanoidState::RunningToPlateOnVictory: {
      // The hips sway a little off the agent's spot, so an agent at rest at its stopping
      // distance has arrived too; otherwise a winner could run on the spot for ever.
      const bool atRest = agent->hasDestination() && !agent->pathPending() &&
                          agent->remainingDistance() <= agent->stoppingDistance + 0.05f &&
                          glm::length(agent->velocity()) < 0.1f;
      if (glm::length(RootSkeletonPosition() - goal) <= agent->stoppingDistance || atRest)
        WinBehavior();
      break;
    }
    case HumanoidState::RunningForReanimation:
      agent->stoppingDistance = 0;
      if (!currentTarget || !currentTarget->CanBeReanimated()) {
        State = HumanoidState::Idle;
        RunToFoodPos();
      }
      break;
    case HumanoidState::RunningForFood: {
      if (IsHasBow && !currentTarget) {
        currentTarget = FindNearestNotFriendlyHumanoid(true);
        if (currentTarget && currentTarget->IsReadyToFight()) {
          StopAction();
          RunForFight(currentTarget.get());
        }
      }
      Food* food = CurrentFood();
      if (food && target != FoodObject(*food)) {
        RunForFood();  // waited at the spawner, and the food has appeared
      } else if (!food && IsBossLevel() && !isBoss) {
        RunForFight(LevelBoss());
      } else if (food && !FoodIsAttached(*food)) {
        goal = NearSideOf(goal, transform().position(), agent->radius);
      }
      break;
    }
    case HumanoidState::RunningWithFood:
      agent->speed = foodSpeed;
      break;
    default:
      break;
  }
  if (agent->enabled() && agent->isOnNavMesh()) agent->SetDestination(goal);
  if (whileState == HumanoidState::isHurricane) return HurricaneTick();

  const bool standing = glm::length(agent->velocity()) < kStandingSpeed;
  if (standing && !idle) {
    idle = true;
    if (hasFood) {
      if (!CheckIfHasFood()) {
        hasFood = false;
        RunForFood();
      }
      if (target == HomeBase()) agent->stoppingDistance = 1;
    } else {
      SetTrigger(idleKey);
    }
  } else if (!standing && idle) {
    idle = false;
    if (isBoss) {
      engine::LogInfo("HERE");
      currentTarget = FindNearestNotFriendlyHumanoid(true);
      if (currentTarget) RunForFight(currentTarget.get());
    }
    SetMoveTrigger();
  }
  return TickResult::Next;
}

// The hurricane keeps to a target that can still be caught, else takes the nearest.
Humanoid::TickResult Humanoid::HurricaneTick() {
  Humanoid* boss = LevelBoss();
  if (Humanoid* t = currentTarget.get()) {
    if ((!t->IsReadyToFight() || t->IsHurricane) && t != boss) {
      currentTarget.reset();
    } else {
      return TickResult::WaitExtraFrame;
    }
  }
  Humanoid* t = FindNearestNotFriendlyHumanoid(true);
  currentTarget = t;
  if (t && ((t->IsReadyToFight() && !t->IsHurricane) || t == boss)) {
    RunToPosition(&t->gameObject(), engine::vec3::zero, HumanoidState::isHurricane);
  }
  return TickResult::Next;
}

void Humanoid::RunForFood() {
  if (IsHurricane || !IsPlaying() || isLocked || isFreezed) return;
  ReleaseReanimatable();
  if (IsHasBow) {
    if (!currentTarget) currentTarget = FindEnemy();
    if (currentTarget && currentTarget->IsReadyToFight()) {
      RunForFight(currentTarget.get());
      return;
    }
  }
  Food* food = CurrentFood();
  if (!food) {
    if (!currentTarget) {
      if (IsBossLevel()) {
        // The boss itself must not take the level's boss for its target: that chase ends in a
        // fight with itself that sends it straight back here. It stands until someone comes.
        currentTarget = isBoss ? nullptr : LevelBoss();
        RunForFight(currentTarget.get());
      }
    } else if (currentTarget->IsReadyToFight()) {
      RunForFight(currentTarget.get());
    } else {
      RunToFoodPos();
    }
    return;
  }
  if (hasFood || CheckIfHasFood()) {
    if (State != HumanoidState::RunningWithFood) RunWithFood();
    return;
  }
  if (State != HumanoidState::RunningForFood) SetMoveTrigger();
  State = HumanoidState::RunningForFood;
  SetMainKinematic(true);
  SetAiActive();
  ConfigureAgent(regularSpeed, regularAcceleration, regularStoppingDistance, regularAnularSpeed);
  if (engine::Rigidbody* b = mainRigidbody.get()) b->SetAngularVelocity(engine::vec3::zero);
  StopAction();
  actionRoutine = StartRoutine(MovementRoutine(engine::Ref<engine::GameObject>(FoodObject(*food)),
                                               engine::vec3::zero, HumanoidState::RunningForFood));
}

void Humanoid::RunToFoodPos() {
  if (!IsPlaying() || State == HumanoidState::RunningForReanimation) return;
  ReleaseReanimatable();
  if (IsBossLevel()) {
    currentTarget = isBoss ? FindNearestNotFriendlyHumanoid(true) : LevelBoss();
    if (currentTarget) RunForFight(currentTarget.get());
  }
  State = HumanoidState::RunningForFood;
  RunToPosition(FoodSpawnerObject(), engine::vec3::zero, HumanoidState::RunningForFood);
}

void Humanoid::RunCloseToFood() {
  if (isLocked) return;
  Food* food = CurrentFood();
  SetMainKinematic(true);
  StopAction();
  if (food) {
    actionRoutine =
        StartRoutine(MovementRoutine(engine::Ref<engine::GameObject>(FoodObject(*food)),
                                     engine::vec3::zero, HumanoidState::RunningForFood));
  }
  SetAgentStoppingDistance(runNearFoodStoppindDistance);
}

void Humanoid::RunWithFood() {
  SetAgentEnabled(false);
  if (isLocked) return;
  if (!IsAlive()) {
    SetDead();
    return;
  }
  if (!IsReadyToFightState(State)) return;
  ReleaseReanimatable();
  State = HumanoidState::RunningWithFood;
  ResetTrigger(playFightAnimTriggerKey);
  ResetTrigger(playWeaponFightAnimTriggerKey);
  RestartAnimator();
  SetTrigger(pushObjectKey);
  if (engine::NavMeshAgent* a = ai.get()) a->speed = foodSpeed;
  SetMainKinematic(true);
  StopAction();
  SetAiActive();
  actionRoutine = StartRoutine(MovementRoutine(engine::Ref<engine::GameObject>(HomeBase()),
                                               engine::vec3::zero, HumanoidState::RunningWithFood));
  SetTrigger(pushObjectKey);
  Food* food = CurrentFood();
  if (engine::GameObject* place = placeForFoodTransform.get(); food && place) {
    if (engine::GameObject* item = FoodObject(*food)) item->SetParent(place, true);
  }
  if (engine::NavMeshAgent* a = ai.get()) {
    const engine::Vec3 v = a->velocity();
    if (glm::length(v) > 0) a->SetVelocity(glm::normalize(v));
  }
}

bool Humanoid::CheckIfHasFood() const {
  Food* food = CurrentFood();
  return food && FoodHolder(*food) == this;
}

void Humanoid::CheckIfHasFoodWhilePushing() {
  CheckAIState();
  if (!hasFood) {
    if (!CheckIfHasFood()) {
      if (currentTarget) {
        RunForFight(currentTarget.get());
        return;
      }
      currentTarget = FindNearestNotFriendlyHumanoid(true);
      if (currentTarget) {
        RunForFight(currentTarget.get());
        return;
      }
      if (!CheckIfHasFood()) {
        RunForFood();
        return;
      }
    }
    hasFood = true;
    RunWithFood();
    return;
  }
  SetAgentStoppingDistance(1);
  if (State != HumanoidState::RunningWithFood) State = HumanoidState::RunningWithFood;
}

void Humanoid::UnattachFood() {
  if (Food* food = CurrentFood()) FoodUnattach(*food);
  hasFood = false;
}

void Humanoid::FinalUnattachFood() {
  hasFood = false;
  if (Food* food = CurrentFood()) {
    FoodPushToPoint(*food, HomeBase());
    FoodFinalUnattach(*food);
  }
  if (isLocked) return;
  engine::NavMeshAgent* a = ai.get();
  engine::GameObject* spawner = FoodSpawnerObject();
  if (a && spawner && a->isOnNavMesh()) a->SetDestination(spawner->transform().position());
}

void Humanoid::CheckIfReadyToThrowFood() {
  Food* food = CurrentFood();
  if (!food || !hasFood || FoodHolder(*food) != this) return;
  if (isFriend) {
    HapticManager::HapticMedium();
  } else {
    HapticManager::HapticHeavy();
  }
  FinalUnattachFood();
  if (LevelFlow* flow = LevelFlow::Instance()) flow->FoodOnBase(isFriend);
  RunForFood();
}

// --- Contacts ---

bool Humanoid::IsStandingWithinReachOf(Food& food) const {
  // The item's cut in the surface and the surface's margin at an edge can keep the body a hand's
  // breadth short of touching it: the runner stands there for good unless it reaches out.
  constexpr float kReach = 1.3f;        // [Units: m] centre to centre, across the ground
  constexpr float kReachHeight = 1.2f;  // [Units: m]
  const engine::NavMeshAgent* agent = ai.get();
  if (!agent || !agent->enabled() || glm::length(agent->velocity()) >= kStandingSpeed) return false;
  if (FoodIsAttached(food) || FoodIsScaling(food)) return false;
  engine::Vec3 d = FoodObject(food)->transform().position() - transform().position();
  if (std::abs(d.y) > kReachHeight) return false;
  d.y = 0;
  return glm::length(d) <= kReach;
}

void Humanoid::TakeFood(Food& food) {
  hasFood = true;
  FoodAttachToPoint(food, *this, placeForFoodTransform.get());
  RunWithFood();
}

void Humanoid::OnCollisionStay(const engine::Collision& collision) {
  if (State != HumanoidState::RunningForFood || !IsTagged(collision, GameData::FoodTag)) return;
  Food* food = FoodOn(collision.gameObject());
  if (!food || FoodIsScaling(*food) || food != CurrentFood()) return;
  Humanoid* holder = FoodHolder(*food);
  if (FoodIsAttached(*food) && holder && holder->IsFriend() == isFriend) return;
  TakeFood(*food);
}

void Humanoid::OnTriggerStay(engine::Collider& other) {
  // One that reached the seat while it could not sit (between the start screen and play) sits
  // as soon as it can: its team's spawner waits for it.
  CheckSeatTrigger(other);
  if (!other.gameObject().CompareTag(MyBaseTag()) || !hasFood || !CurrentFood()) return;
  CheckIfReadyToThrowFood();
}

void Humanoid::CheckSeatTrigger(engine::Collider& other) {
  game::GameData* data = GameData.get();
  if (other.gameObject().CompareTag(GameData::SlingshotShootPosTag) &&
      State == HumanoidState::RunToSlingshot && (IsPlaying() || (data && data->IsOnStartScreen))) {
    SitOnSlingShot();
  }
}

void Humanoid::CheckTrigger(engine::Collider& other) {
  const engine::GameObject& o = other.gameObject();
  CheckSeatTrigger(other);
  if (o.CompareTag(MyBaseTag()) && IsPlaying()) CheckIfReadyToThrowFood();
  if (o.CompareTag(GameData::DeathTriggerTag) && IsAlive() && !isBoss) {
    SetDead();
    if (LevelData* level = Level()) gameObject().SetParent(&level->gameObject(), true);
  }
}

// The food branch of a contact; false when the whole contact handling ends here.
bool Humanoid::HandleFoodContact(const engine::Collision& collision) {
  if (!IsTagged(collision, GameData::FoodTag) || !IsAlive()) return true;
  switch (State) {
    case HumanoidState::isHurricane:
    case HumanoidState::RunningForReanimation:
      return false;
    case HumanoidState::Idle:
    case HumanoidState::GettingUp:
    case HumanoidState::RunningForFood:
    case HumanoidState::RunningForFight:
    case HumanoidState::Reanimating:
    case HumanoidState::OnFight:
    case HumanoidState::RunningWithFood:
    case HumanoidState::OnStun:
      break;
    default:
      return true;
  }
  Food* food = FoodOn(collision.gameObject());
  if (!food || FoodIsScaling(*food) || food != CurrentFood()) return false;
  Humanoid* holder = FoodHolder(*food);
  engine::GameObject* base = HomeBase();
  if (FoodIsAttached(*food) && holder && base) {
    const engine::Vec3 b = base->transform().position();
    // No team test: a team-mate nearer to the base takes the food over.
    if (glm::length(holder->transform().position() - b) > glm::length(transform().position() - b)) {
      if (State == HumanoidState::OnFight) return false;
      if (State == HumanoidState::RunningForFood) TakeFood(*food);
    }
  }
  return true;
}

void Humanoid::Land() {
  if (canHitOnFly && isFriend) HapticManager::HapticMedium();
  canHitOnFly = false;
  CancelInvoke();
  GetUpDelayed();
  LandingThud();
}

void Humanoid::WatchFlightForRest() {
  const float dt = time().deltaTime;
  const engine::Vec3 at = RootSkeletonPosition();
  if (State != HumanoidState::Fly || IsHurricane || dt <= 0) {
    flightStillFor_ = 0;
    flightLastSeen_ = at;
    return;
  }
  // Held bones still sway with the flight clip: the body counts as still while it stays near
  // where its stillness began, not while each frame's step is small.
  if (glm::length(at - flightLastSeen_) > kFlightRestRadius) {
    flightStillFor_ = 0;
    flightLastSeen_ = at;
    return;
  }
  flightStillFor_ += dt;
  // Only a floor contact ended a flight: a body come to rest on a pillar flew on for good.
  if (flightStillFor_ >= kFlightRestTime) {
    flightStillFor_ = 0;
    Land();
  }
}

void Humanoid::CheckCollision(const engine::Collision& collision, const std::string& hitBodyPart) {
  if (!IsAlive() || IsHurricane) return;
  if (IsTagged(collision, GameData::FloorTag)) {
    if (State == HumanoidState::GettingUp) return;
    if (State == HumanoidState::Fly) {
      Land();
    } else if (State == HumanoidState::Fall) {
      CancelInvoke();
      GetUpDelayed();
    }
  }
  if (!HandleFoodContact(collision)) return;
  const engine::GameObject& other = collision.gameObject();
  if (!other.CompareTag(EnemyTag()) && !other.CompareTag(GameData::HeadTag)) return;
  // A tumbling body touches its own head now and then: that is no hit.
  Humanoid* target = other.GetComponentInParent<Humanoid>();
  if (!target || target == this || !target->IsAlive()) return;
  currentTarget = target;
  if (IsHasBomb && DetonateBomb()) return;
  if (State == HumanoidState::RunningForFight) {
    if (isBoss) return;
    StartFight();
  }
  if (State != HumanoidState::Fly && State != HumanoidState::Lying) return;
  // A flyer's own body takes the contact without naming the part it touched: the part is then
  // the object it touched.
  FlightHit(*target, hitBodyPart.empty() ? other.tag() : hitBodyPart);
}

}  // namespace game
