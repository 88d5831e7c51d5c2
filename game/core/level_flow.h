#pragma once
// The seam through which the parts of a level tell the level flow above them what happened:
// a delivery, a boss beaten, a pull, a release, a button. The level controller implements it;
// the parts find it in the scene and include nothing of the flow.

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class LevelFlow {
 public:
  // The scene's level flow, found by type and cached; nullptr when there is none.
  static LevelFlow* Instance();

  // --- From the stickmen ---
  // A stickman of the player's team (isFriend) or the opponents' dropped the food on its base.
  virtual void FoodOnBase(bool isFriend) = 0;
  virtual void LevelWin() = 0;
  // The super hit's shooter has struck its victim (the victim's body).
  virtual void SuperHitLanded(engine::GameObject* victimBody) = 0;

  // --- From the touch input ---
  // The player's pull moved (once per physics step while aiming): the view leans, the super
  // hit charges.
  virtual void AimMoved() = 0;
  // The player lets go of a pull, before the shot leaves.
  virtual void CheckIfThereShouldBeSuperHit() = 0;
  // The start screen's button: play starts and the screens switch to play.
  virtual void StartFromStartScreen() = 0;
  virtual void Reload() = 0;
  // Continues a lost level with the last item taken back from the opponents' base.
  virtual void StealObject() = 0;

  // --- From the upgrade tab ---
  // The player's stickmen already standing take the stats of a new upgrade.
  virtual void StickmansUpdateStats() {}

  // --- From the camera ---
  // The slow motion of a super hit has ended.
  virtual void UnlockAfterSlowmo() = 0;

 protected:
  ~LevelFlow() = default;
};

}  // namespace game
