/*
 * Settles a pickup's kind and look as it wakes, then waits for a touch and passes the effect on to
 * PowerUpManager. Contacts arrive through PowerUpTrigger, and CheckTouch lets one stickman through
 * by setting isTouched. The level's PowerUpSpawner supplies the kinds to draw from, shares its
 * first-spawn flag between pickups, and is told when one is used.
 */
#include "game/powerups/power_up.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/powerups/power_up_manager.h"
#include "game/powerups/power_up_spawner.h"
#include "game/powerups/power_up_visuals.h"
#include "game/stickmen/humanoid.h"

namespace game {

namespace {

// UpdatePowerUp draws from this array with a literal 4, so that number has to change along with
// the entries.
constexpr PowerUpsType kPickupKinds[] = {PowerUpsType::SizeMult, PowerUpsType::Clones,
                                         PowerUpsType::Weapon, PowerUpsType::Bomb};

bool IsPickupKind(PowerUpsType t) {
  for (PowerUpsType k : kPickupKinds) {
    if (k == t) return true;
  }
  return false;
}

// Climbs from the touched object through its parents, so a collider deep in a stickman's body
// still leads to its owner.
Humanoid* OwningHumanoid(engine::GameObject* o) {
  for (; o; o = o->parent()) {
    if (auto* h = o->GetComponent<Humanoid>()) return h;
  }
  return nullptr;
}

}  // namespace

PowerUpSpawner* PowerUp::Spawner() const {
  game::GameData* data = GameData.get();
  LevelData* level = data ? data->LevelData() : nullptr;
  return level ? level->PowerUpSpawner.get() : nullptr;
}

// The order matters: Spawner() reads GameData, the look depends on the kind, and the clones label
// prints cloneAmount. Without a spawner the amount and the kind keep the values they had.
void PowerUp::Awake() {
  GameData = game::GameData::Instance();
  if (PowerUpSpawner* s = Spawner()) cloneAmount = s->RandomClonesAmount();
  UpdatePowerUp();
  SpawnVisuals();
}

void PowerUp::UpdatePowerUp() {
  PowerUpSpawner* s = Spawner();
  if (!s) return;
  auto draw = [&] {
    // An empty list gives Random, which the last step of this method turns into a real kind.
    const auto& list = s->canSpawnPowerUps;
    return list.empty() ? PowerUpsType::Random : list[random().PickIndex(list.size())];
  };
  if (!s->IsPowerUpFirstSpawn) {
    powerUpType = draw();
  } else {
    const PowerUpsType first = s->FirstSpawnFor;
    // Random or None as the fixed first kind means that nothing is fixed, so the list decides.
    powerUpType = first != PowerUpsType::Random && first != PowerUpsType::None ? first : draw();
    // The flag belongs to the shared spawner, so clearing it here makes later pickups draw from
    // the list.
    s->IsPowerUpFirstSpawn = false;
  }
  // A name the list did not know stands for any of the four kinds: the pickup still shows and
  // does something.
  if (!IsPickupKind(powerUpType)) powerUpType = kPickupKinds[random().PickIndex(4)];
}

void PowerUp::SpawnVisuals() {
  PowerUpManager* manager = GameData ? GameData->PowerUpManager.get() : nullptr;
  if (!manager) manager = PowerUpManager::Instance();
  if (!manager) return;
  const engine::Template* look = nullptr;
  switch (powerUpType) {
    case PowerUpsType::SizeMult:
      look = manager->sizeMultPUVisuals;
      break;
    case PowerUpsType::Clones:
      look = manager->clonePUVisuals;
      break;
    case PowerUpsType::Weapon: {
      weaponIndex = manager->RandomWeaponIndex();
      const auto i = static_cast<std::size_t>(weaponIndex);
      // The weapon and its look share one index but come from two lists, each with its own bounds
      // check; a weapon may therefore have no look. Index 0 from an empty weapon list ends up as
      // null here.
      weapon = i < manager->WeaponsForStickman.size() ? manager->WeaponsForStickman[i] : nullptr;
      look = i < manager->WeaponsDemonstration.size() ? manager->WeaponsDemonstration[i] : nullptr;
      break;
    }
    case PowerUpsType::Bomb:
      look = manager->bombPUVisuals;
      break;
    default:
      break;
  }
  if (!look) {
    engine::LogOnce(
        engine::LogLevel::Warning, std::string("powerup-look:") + ToString(powerUpType),
        std::string("no pickup look for ") + ToString(powerUpType) + "; the pickup is invisible");
    return;
  }
  engine::GameObject* v = scene().Instantiate(*look, transform().position());
  if (!v) return;
  powerUpVisuals = v->GetComponent<PowerUpVisuals>();
  v->SetParent(&gameObject(), false);
  // Done after parenting, so that zero is measured from the pickup and the look sits right on it.
  v->transform().SetLocalPosition(engine::vec3::zero);
  if (powerUpType == PowerUpsType::Clones) {
    if (PowerUpVisuals* visuals = powerUpVisuals.get())
      visuals->UpdateText("+" + std::to_string(cloneAmount));
  }
}

bool PowerUp::CanBeCaughtBy(const Humanoid& h) const {
  if (h.isBoss || !h.IsAlive()) return false;
  if (powerUpType == PowerUpsType::Weapon && h.IsHasWeapon) return false;
  if (powerUpType == PowerUpsType::Bomb && h.IsHasBomb) return false;
  if (powerUpType == PowerUpsType::SizeMult && h.SizeMultCount >= 2) return false;
  return true;
}

void PowerUp::CheckTouch(engine::Collider& other) {
  if (isTouched) return;
  Humanoid* h = OwningHumanoid(&other.gameObject());
  // A refused stickman leaves isTouched false, so the pickup stays available to the next one.
  if (!h || !CanBeCaughtBy(*h)) return;
  // Set before the effect runs, so a further contact during it is turned away.
  isTouched = true;
  UsePowerUp(*h);
}

void PowerUp::UsePowerUp(Humanoid& h) {
  h.TweakParentPosition();
  PowerUpManager* manager = GameData ? GameData->PowerUpManager.get() : nullptr;
  if (!manager) manager = PowerUpManager::Instance();
  // Without a manager there is no effect, yet the pickup is still used up and reported below.
  if (manager) {
    switch (powerUpType) {
      case PowerUpsType::SizeMult:
        manager->SizeMult(h);
        break;
      case PowerUpsType::Clones:
        manager->Clone(h, cloneAmount);
        break;
      case PowerUpsType::Weapon:
        manager->SpawnWeapon(h, weapon);
        break;
      case PowerUpsType::Bomb:
        manager->GiveBomb(h);
        break;
      default:
        break;
    }
  }
  // When there is a look, its disappear animation is started and the pickup is not destroyed here;
  // without one it goes at once.
  if (PowerUpVisuals* visuals = gameObject().GetComponentInChildren<PowerUpVisuals>()) {
    visuals->DisappearAnimation();
  } else {
    scene().Destroy(&gameObject());
  }
  if (PowerUpSpawner* s = Spawner()) {
    s->caughtPowerUps.push_back(powerUpType);
    s->PowerUpUsed(&gameObject());
  }
}

void PowerUpTrigger::OnTriggerEnter(engine::Collider& other) {
  if (PowerUp* p = powerUp.get()) p->CheckTouch(other);
}

}  // namespace game
