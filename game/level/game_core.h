#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "game/core/level_flow.h"

namespace game {

class GameData;
class Humanoid;
class LevelData;

// The level controller: spawns the current level's arena, bakes the navigation surface, starts
// play, counts the food that lands on the bases, decides win and loss, stores progress, reports
// the level to the services and reloads.
class GameCore : public engine::Component, public LevelFlow {
 public:
  static GameCore* Instance();

  engine::Ref<game::GameData> GameData;

  // --- The super hit (game/level/super_hit.cpp) ---
  bool hapticPlayed = false;  // the full-charge pulse was given for this hold
  std::vector<engine::Ref<Humanoid>> catchedHumanoid;   // under the aim mark this step (0 or 1)
  std::vector<engine::Ref<Humanoid>> catchedHumanoids;  // locked by the running super hit

  void SpawnLevel();
  // Applies the level-settings record of the level to the spawned arena and its spawners, then
  // sets the arena up: boxes and brick walls removed when the record or the cheat panel says
  // so, the boss (the record's or the cheat panel's) spawned.
  void ApplyLevelSettings();
  void BakeSurface();
  void UIStartState();
  void StartGame();
  // Starts the spawners in order, 0.15 s apart: the player's, the first food item, the
  // opponents' (no food and no opponents on a boss level).
  void StartSpawning();
  void AnalyticsFireStartEvent();
  // A stickman of the player's team (isFriend) or the opponents' dropped the food on its base.
  void FoodOnBase(bool isFriend) override;
  void LevelWin() override;
  void LevelLose();
  void LevelFinish(bool playerWin);
  // The end text over the winner's base, 2 s after the level finished; on a boss level the
  // winner's words and fireworks over the food the boss handed back.
  void UpdateTextFinal();
  // Every stickman's reaction to the level's end.
  void ReactToOutcome(LevelData& level);
  void Reload() override;
  // Continues a lost level: the opponents' last delivered item is taken over to the player's
  // base and counted there, which may win at once. Otherwise play resumes against a wiped-out
  // opponents' team, with the friends running for food again and the spawners restarted.
  // Without an item there it does nothing.
  void StealObject() override;
  // Play resumed after a take-back: the power-up spawner and the rewarded power-up offers
  // start again on it.
  engine::Signal<> PlayResumedAfterSteal;

  // While the player aims: fills the charge (scaled seconds) while the aim mark rests on an
  // opponent that can fight, drains it otherwise. Without a mark or a loaded stickman it
  // changes nothing.
  void CheckSuperHitGain();
  // On release, before the shot: with a full charge, locks the opponent under the mark (the
  // boss is never locked), marks the shooter and starts the camera's slow motion; the charge
  // is then emptied. Without a shooter it changes nothing.
  void CheckIfThereShouldBeSuperHit() override;
  // The end of the super hit: the locked opponents still there are released.
  void UnlockAfterSlowmo() override;
  // The shooter of the super hit struck: the slow motion watches the victim from here on.
  void SuperHitLanded(engine::GameObject* victimBody) override;
  // The pull moved: the camera leans towards the aim, then the super hit charges.
  void AimMoved() override;
  // Play from the start screen's button, with the screens of play.
  void StartFromStartScreen() override;
  // Every stickman of the player's team recomputes its health and hit power, so an upgrade
  // bought on the start screen applies to the ones already standing.
  void StickmansUpdateStats() override;

  void TrackChunkStart();
  void TrackChunkCompleted();
  void TrackChunkFailed();

  // The arena spawned for the running level; empty between a reload's teardown and its spawn.
  engine::GameObject* levelRoot() const { return levelRoot_.get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void BossFinalText(LevelData& level);
  engine::Routine StartGameRoutine();
  engine::Routine StartSpawningRoutine();
  void ClearVariables();
  // What the rewarded advertisements of the level flow and the money grant, and the item
  // pop-ups' interstitial.
  void ConnectAdRewards();
  // The take-back's restart of both teams: the friends back to the food, the opponents wiped.
  void RestartTeamsAfterSteal(LevelData& level);
  std::string ChunkName() const;
  // The stickmen whose colliders overlap the aim-mark sphere, in the physics' order.
  std::vector<Humanoid*> StickmenUnderMark(const engine::GameObject& mark) const;

  engine::RoutineHandle startHandle_;
  engine::RoutineHandle spawningHandle_;
  engine::Ref<engine::GameObject> levelRoot_;
};

}  // namespace game
