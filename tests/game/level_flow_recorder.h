#pragma once
// A stand-in for the level flow that records what the parts of a level tell it, for scenes
// built without the level controller.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/level_flow.h"

namespace test {

struct LevelFlowRecorder : engine::Component, game::LevelFlow {
  std::vector<bool> deliveries;  // isFriend of each FoodOnBase
  int wins = 0, aimSteps = 0, releases = 0, starts = 0, reloads = 0, steals = 0, unlocks = 0;
  std::vector<engine::Ref<engine::GameObject>> struck;  // SuperHitLanded's victims

  void FoodOnBase(bool isFriend) override { deliveries.push_back(isFriend); }
  void LevelWin() override { ++wins; }
  void SuperHitLanded(engine::GameObject* victimBody) override { struck.emplace_back(victimBody); }
  void AimMoved() override { ++aimSteps; }
  void CheckIfThereShouldBeSuperHit() override { ++releases; }
  void StartFromStartScreen() override { ++starts; }
  void Reload() override { ++reloads; }
  void StealObject() override { ++steals; }
  void UnlockAfterSlowmo() override { ++unlocks; }
};

}  // namespace test
