#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/template_registry.h"

namespace game {

// The record on an arena's root through which the game finds the arena's parts, and the live
// state of the level played on it. It lives and goes with its arena.
class LevelData : public engine::Component {
 public:
  // --- Parts, set by the arena template ---
  engine::Ref<engine::GameObject> Floor;  // the main floor piece
  engine::Ref<engine::GameObject> PlayersParent;
  engine::Ref<engine::GameObject> OpponentsParent;
  engine::Ref<engine::GameObject> PlayerHomeBasePoint;
  engine::Ref<engine::GameObject> OpponentHomeBasePoint;

  // --- Set by the level settings right after the spawn ---
  bool IsBossLevel = false;
  const engine::Template* BossPrefab = nullptr;
  bool OpponentsWaitForPlayerToShoot = false;
  bool BoxesOnOff = true;
};

}  // namespace game
