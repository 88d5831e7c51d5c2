#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/powerups/power_ups_type.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

namespace game {

class GameData;
class Humanoid;

// The scene's one holder of the power-ups' templates and tunables; carries out what a power-up
// does to one stickman. None of the operations checks whether the stickman may have it: the
// pickup and the rewarded offers decide that.
class PowerUpManager : public engine::Component {
 public:
  static PowerUpManager* Instance();

  const engine::Template* PowerUpGeneral = nullptr;  // the pickup
  const engine::Template* buffTemplate = nullptr;    // the flash on a stickman
  float ClonePostionRandomModificator = 1;
  float GlobalSizeMult = 1.75f;
  engine::Vec3 sizeMultx2FoodPosition{0, 1.311f, 0.518f};
  engine::Vec3 sizeMultx3FoodPosition{0, 1.079f, 0.524f};
  const engine::Template* clonePUVisuals = nullptr;
  const engine::Template* sizeMultPUVisuals = nullptr;
  const engine::Template* bombPUVisuals = nullptr;
  std::vector<const engine::Template*> WeaponsForStickman;
  std::vector<const engine::Template*> WeaponsDemonstration;  // display model i shows weapon i
  const engine::Template* bombForStickman = nullptr;
  const engine::Template* ResurrectionSmallVFX = nullptr;
  // What every level from the unlock-all level on spawns.
  std::vector<PowerUpsType> allPowerUpsList;
  float allPUSpawnPowerUpTimerMin = 3;
  float allPUfirstPowerUpSpawnTimer = 3;
  float allPUspawnPowerUpTimerMax = 30;
  int allPUclonesAmountMin = 2;
  int allPUclonesAmountMax = 8;

  // 0 .. WeaponsForStickman.size() - 1 (0 for an empty list).
  int RandomWeaponIndex();

  void SizeMult(Humanoid& humanoid);
  void Clone(Humanoid& humanoid, int cloneAmount);
  void SpawnWeapon(Humanoid& humanoid, const engine::Template* weapon);
  void GiveBomb(Humanoid& humanoid);
  void PowerUpBuffVisual(Humanoid& humanoid);

 protected:
  void Awake() override;

 private:
  // Hands GlobalSizeMult to the stickmen through the hub.
  void PublishSizeMult();
  // A new stickman from the source's template carrying the source's side, size, health, grown
  // values, weapon and bomb; nullptr when there is no such template.
  Humanoid* CopyStickman(Humanoid& source);
  // The weapon in the hand, scaled for a grown stickman; no flash.
  engine::GameObject* PlaceWeapon(Humanoid& humanoid, const engine::Template& weapon);
};

}  // namespace game
