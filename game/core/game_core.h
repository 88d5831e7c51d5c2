#pragma once
#include <string>

#include "engine/core/component.h"

namespace game {

class GameData;
class LevelData;

// The level controller: spawns the current level's arena, bakes the navigation surface, starts
// play, counts the food that lands on the bases, decides win and loss, stores progress, reports
// the level to the services and reloads.
class GameCore : public engine::Component {
 public:
  static GameCore* Instance();

  engine::Ref<game::GameData> GameData;

  void SpawnLevel();
  void BakeSurface();
  void UIStartState();
  void StartGame();
  void AnalyticsFireStartEvent();
  // A stickman of the player's team (isFriend) or the opponents' dropped the food on its base.
  void FoodOnBase(bool isFriend);
  void LevelWin();
  void LevelLose();
  void LevelFinish(bool playerWin);
  void Reload();

  void TrackChunkStart();
  void TrackChunkCompleted();
  void TrackChunkFailed();

  // The arena spawned for the running level; empty between a reload's teardown and its spawn.
  engine::GameObject* levelRoot() const { return levelRoot_.get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartGameRoutine();
  void ClearVariables();
  std::string ChunkName() const;

  engine::RoutineHandle startHandle_;
  engine::Ref<engine::GameObject> levelRoot_;
};

}  // namespace game
