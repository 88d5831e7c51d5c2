#pragma once
#include "engine/core/component.h"

namespace game {

class GameData;

// Turns the stored upgrade levels into the stat bonuses of the player's stickmen, and gives the
// opponents bonuses of their own that grow with the level number. The stickmen read them only
// while the meta layer is on.
class StatsUpgradeManager : public engine::Component {
 public:
  // The scene's one manager, found by type; nullptr when there is none.
  static StatsUpgradeManager* Instance();

  float PlayerAttackMult = 2;
  float PlayerHealthMult = 10;
  float OpponentAttackMult = 1;
  float OpponentHealthMult = 5;
  int OpponentStartProgessionOnLevel = 10;
  engine::Ref<game::GameData> GameData;

  // The starting level already counts: level 1 gives one step of bonus.
  float PlayerAttackBonus() const;
  float PlayerHealthBonus() const;
  // From the level after OpponentStartProgessionOnLevel on, alternately attack (even steps) and
  // health (odd steps) go up by one.
  int OpponentAttackLvl() const;
  int OpponentHealthLvl() const;
  float OpponentAttackBonus() const;
  float OpponentHealthBonus() const;

 protected:
  void Awake() override;

 private:
  int LevelsPastStart() const;
};

}  // namespace game
