#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/signal.h"
#include "engine/core/template_registry.h"

namespace game {

class Food;
class HomeBase;
class Humanoid;
class PowerUpSpawner;
class Slingshot;
class Spawner;

// The record on an arena's root through which the game finds the arena's parts, and the live
// state of the level played on it. It lives and goes with its arena.
class LevelData : public engine::Component {
 public:
  // --- Parts, set by the arena template ---
  engine::Ref<game::Slingshot> playerSlingshot;
  engine::Ref<game::Slingshot> opponentSlingshot;
  engine::Ref<engine::GameObject> Floor;  // the main floor piece
  engine::Ref<engine::GameObject> PlayersParent;
  engine::Ref<engine::GameObject> OpponentsParent;
  engine::Ref<HomeBase> playerHomeBasePoint;
  engine::Ref<HomeBase> opponentHomeBasePoint;
  // The food spawner; the boss stands where food would appear. Set with its object and its
  // call through SetFoodSpawner (game/level/spawner.h).
  engine::Ref<Spawner> FoodSpawner;
  engine::Ref<engine::GameObject> FoodSpawnerPoint;  // the food spawner's object
  engine::Ref<Spawner> PlayerSpawner;
  engine::Ref<Spawner> OpponentSpawner;
  // On arenas with power-up spawn points; empty on the others.
  engine::Ref<game::PowerUpSpawner> PowerUpSpawner;

  // --- Set by the level settings right after the spawn ---
  bool IsBossLevel = false;
  const engine::Template* BossPrefab = nullptr;
  bool OpponentsWaitForPlayerToShoot = false;
  bool BoxesOnOff = true;
  int DoctorEvery = 0;      // every n-th stickman spawned is a doctor; 0: none
  int ArcherEvery = 0;      // every n-th is an archer (a doctor wins a tie); 0: none
  int SuperSpeedEvery = 0;  // every n-th is super-speed (doctor, then archer win a tie); 0: none
  int ReviveBallEvery = 0;  // every n-th load of the player's slingshot may be a revive ball

  // --- Food in play ---
  // The item in play; empty between a delivery (or a fall) and the next spawn.
  engine::Ref<Food> currentFood;
  // Every item spawned in this level, in spawn order (links of destroyed items read empty).
  std::vector<engine::Ref<Food>> AllFood;

  Slingshot* PlayerSlingshot() const { return playerSlingshot.get(); }
  Slingshot* OpponentSlingshot() const { return opponentSlingshot.get(); }
  HomeBase* PlayerHomeBase() const { return playerHomeBasePoint.get(); }
  HomeBase* OpponentHomeBase() const { return opponentHomeBasePoint.get(); }
  // The bases' transforms; nullptr when the base is missing.
  engine::Transform* PlayerHomeBasePoint() const;
  engine::Transform* OpponentHomeBasePoint() const;
  Food* CurrentFood() const { return currentFood.get(); }

  // The food spawner calls the next item through its portal; the current food is empty until
  // the item arrives.
  void SpawnNextFood();
  // What SpawnNextFood asks of the food spawner, which connects to it.
  engine::Signal<> NextFoodCalled;

  // --- The level's stickmen (kept by the stickmen themselves, game/stickmen/rosters.h) ---
  std::vector<engine::Ref<Humanoid>> Opponents;  // living opponents
  std::vector<engine::Ref<Humanoid>> Friends;    // living members of the player's team
  std::vector<engine::Ref<Humanoid>> Dead;       // died in this level: reanimation candidates
  engine::Ref<Humanoid> Boss;
};

}  // namespace game
