#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/powerups/power_ups_type.h"

namespace engine {
class Collider;
class GameObject;
struct Template;
}  // namespace engine

namespace game {

class GameData;
class Humanoid;
class PowerUpSpawner;
class PowerUpVisuals;

// A pickup in the arena: caught by the first stickman of either side that touches it and may
// have it. It chooses its kind and shows its look the moment it is created.
class PowerUp : public engine::Component {
 public:
  PowerUpsType powerUpType = PowerUpsType::None;
  bool isTouched = false;
  // Carries the trigger; inactive until the appear animation has ended.
  engine::Ref<engine::GameObject> colliderObject;
  int cloneAmount = 3;
  int weaponIndex = 0;
  const engine::Template* weapon = nullptr;
  engine::Ref<PowerUpVisuals> powerUpVisuals;
  engine::Ref<game::GameData> GameData;

  // The kind: the level's first pickup may be fixed, the rest draw from the level's list.
  void UpdatePowerUp();
  void SpawnVisuals();
  // Whether `h` may catch it now: never the boss or the dead, nor a second weapon or bomb, nor
  // a third growth.
  bool CanBeCaughtBy(const Humanoid& h) const;
  // A collider entered the trigger: the stickman it belongs to catches the pickup if it may.
  void CheckTouch(engine::Collider& other);
  void UsePowerUp(Humanoid& h);

 protected:
  void Awake() override;

 private:
  PowerUpSpawner* Spawner() const;
};

// On the pickup's trigger object: hands its contacts to the pickup above it.
class PowerUpTrigger : public engine::Component {
 public:
  engine::Ref<PowerUp> powerUp;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
