#pragma once

namespace game {

// What a stickman is doing. The numbers are fixed: level data, analytics and saved runs use them.
enum class HumanoidState : int {
  Idle = 0,
  RunToSlingshot = 1,
  Fly = 2,
  Fall = 3,
  Lying = 4,
  PendingToGetUp = 5,  // declared for the data; nothing enters it
  GettingUp = 6,
  RunningForFood = 7,
  RunningForFight = 8,
  RunningForReanimation = 9,
  Reanimating = 10,
  OnFight = 11,
  RunningWithFood = 12,
  Sitting = 13,
  RunningToPlateOnVictory = 14,
  Happy = 15,
  Sad = 16,
  Dead = 17,
  isHurricane = 18,
  OnStun = 19,
};

inline constexpr int kHumanoidStateCount = 20;

// On the ground and under its own control (a living stickman in one of these is ready to fight).
constexpr bool IsReadyToFightState(HumanoidState s) {
  switch (s) {
    case HumanoidState::Idle:
    case HumanoidState::GettingUp:
    case HumanoidState::RunningForFood:
    case HumanoidState::RunningForFight:
    case HumanoidState::RunningForReanimation:
    case HumanoidState::Reanimating:
    case HumanoidState::OnFight:
    case HumanoidState::RunningWithFood:
    case HumanoidState::isHurricane:
    case HumanoidState::OnStun:
      return true;
    default:
      return false;
  }
}

// Out of reach of hits: on the way to, or on, the slingshot, in flight, or dead.
constexpr bool IsCannotBeHitState(HumanoidState s) {
  return s == HumanoidState::RunToSlingshot || s == HumanoidState::Fly ||
         s == HumanoidState::Sitting || s == HumanoidState::Dead;
}

// Reacts to the level's outcome: ready to fight, but not while still getting up.
constexpr bool IsOutcomeReadyState(HumanoidState s) {
  return IsReadyToFightState(s) && s != HumanoidState::GettingUp;
}

// May be swapped for another stickman (a power-up's target).
constexpr bool IsExchangeableState(HumanoidState s) {
  return s != HumanoidState::RunToSlingshot && s != HumanoidState::Sitting &&
         s != HumanoidState::Dead;
}

const char* HumanoidStateName(HumanoidState s);

}  // namespace game
