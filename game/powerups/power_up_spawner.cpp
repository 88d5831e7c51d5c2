/*
 * Decides which pickups a level may spawn and how often, then places them on free points until the
 * cap is reached. Awake gathers the points; Start or StartPowerUpSpawning, whichever comes first,
 * settles the list and timers through UpdateSpawnablePowerUps, so ApplyLevelSettings has to come
 * before both. SpawnRoutine then calls SpawnPowerUp, which moves a point from SpawnPoints to
 * BusySpawnPoints, and PowerUpUsed moves it back. PowerUps and BusySpawnPoints are parallel lists
 * and must change together.
 */
#include "game/powerups/power_up_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/game_data.h"
#include "game/core/level_settings.h"
#include "game/powerups/power_up_manager.h"

namespace game {

namespace {

PowerUpManager* Manager(game::GameData* data) {
  PowerUpManager* m = data ? data->PowerUpManager.get() : nullptr;
  return m ? m : PowerUpManager::Instance();
}

}  // namespace

void PowerUpSpawner::Awake() {
  IsPowerUpFirstSpawn = true;
  GameData = game::GameData::Instance();
  InitSpawnPoints();
}

void PowerUpSpawner::Start() {
  if (!updated_) UpdateSpawnablePowerUps();
}

float PowerUpSpawner::SpawnPowerUpTimerRandom() {
  // The pair can end up reversed when only the maximum is divided by the speed slider: 30 / 20 =
  // 1.5 against a minimum of 3 draws from 1.5 to 3.
  const auto [lo, hi] = std::minmax(spawnPowerUpTimerMin, spawnPowerUpTimerMax);
  return random().Range(lo, hi);
}

int PowerUpSpawner::RandomClonesAmount() {
  const auto [lo, hi] = std::minmax(clonesAmountMin, clonesAmountMax);
  return random().RangeInclusive(lo, hi);
}

void PowerUpSpawner::ApplyLevelSettings(const LevelSettingsJSON& r) {
  IS_ACTIVE = r.power_ups_on_off;
  firstPowerUpSpawnTimer = r.power_ups_first_timer;
  // A record without types leaves isInited false, so availablePowerUpsEnum supplies the list
  // later. A present but empty list sets isInited, and nothing spawns unless the late levels or
  // debug overrides replace it.
  if (r.power_ups_types) InitPUSpawnArray(*r.power_ups_types);
  InitPUFirstSpawn(r.power_ups_first_type);
  spawnPowerUpTimerMin = r.power_ups_spawn_timer_min;
  spawnPowerUpTimerMax = r.power_ups_spawn_timer_max;
}

void PowerUpSpawner::InitSpawnPoints() {
  SpawnPoints.clear();
  engine::GameObject* parent = SpawnPointParent.get();
  if (parent) {
    // Depth-first walk with its own stack; pushing children in reverse makes them come off in
    // scene order. For children A (with child A1) and B the points are A, A1, B. Every active
    // descendant counts, not just the direct children, while the parent itself does not.
    std::vector<engine::GameObject*> stack(parent->children().rbegin(), parent->children().rend());
    while (!stack.empty()) {
      engine::GameObject* o = stack.back();
      stack.pop_back();
      if (o->activeInHierarchy()) SpawnPoints.emplace_back(o);
      stack.insert(stack.end(), o->children().rbegin(), o->children().rend());
    }
  }
  AllSpawnPoints = SpawnPoints;
}

void PowerUpSpawner::UpdateSpawnablePowerUps() {
  updated_ = true;
  const game::GameData* data = GameData.get();
  // The debug override wins over the late-level list, which wins over the level's own settings.
  // The speed slider is applied in all three cases.
  if (data && data->PowerUpSpawnTweeked) {
    UpdatePowerUpsAccordingToCheatPanel();
  } else if (data && data->Level() >= data->levelToUnlockAllPUAndBosses) {
    UnlockAllPowerUps();
  } else {
    CheckPowerUpSpawnSpeedCheat();
    if (!isInited) InitPUSpawnArray(GetSelectedStrings(availablePowerUpsEnum));
  }
}

PowerUpsType PowerUpSpawner::GetPUbyString(const std::string& value) {
  return game::GetPUbyString(value);
}

void PowerUpSpawner::InitPUSpawnArray(const std::vector<std::string>& values) {
  for (const std::string& v : values) {
    const PowerUpsType t = GetPUbyString(v);
    // An unknown name also comes back as Random, so the text is compared to tell it from a real
    // Random entry. The name is part of the log key, giving one warning per name.
    if (t == PowerUpsType::Random && v != ToString(PowerUpsType::Random)) {
      engine::LogOnce(engine::LogLevel::Warning, "powerup-name:" + v,
                      "unknown power-up \"" + v + "\" in the level list; it spawns as Random");
    }
    canSpawnPowerUps.push_back(t);
  }
  isInited = true;
}

void PowerUpSpawner::InitPUFirstSpawn(const std::string& value) {
  FirstSpawnFor = GetPUbyString(value);
}

void PowerUpSpawner::UnlockAllPowerUps() {
  const PowerUpManager* m = Manager(GameData.get());
  if (m) {
    canSpawnPowerUps = m->allPowerUpsList;
    spawnPowerUpTimerMin = m->allPUSpawnPowerUpTimerMin;
    firstPowerUpSpawnTimer = m->allPUfirstPowerUpSpawnTimer;
    spawnPowerUpTimerMax = m->allPUspawnPowerUpTimerMax;
    clonesAmountMin = m->allPUclonesAmountMin;
    clonesAmountMax = m->allPUclonesAmountMax;
  }
  isInited = true;
  powerUpsCanBeSpawned = 100;
  // Runs last, because the assignments above would otherwise overwrite the divided timers and the
  // cap of 1000.
  CheckPowerUpSpawnSpeedCheat();
}

void PowerUpSpawner::UpdateSpawnTimersAndCloneAmount() {
  powerUpsCanBeSpawned = 1000;
  if (const PowerUpManager* m = Manager(GameData.get())) {
    firstPowerUpSpawnTimer = m->allPUfirstPowerUpSpawnTimer;
    spawnPowerUpTimerMax = m->allPUspawnPowerUpTimerMax;
    clonesAmountMin = m->allPUclonesAmountMin;
    clonesAmountMax = m->allPUclonesAmountMax;
  }
}

void PowerUpSpawner::UpdatePowerUpsAccordingToCheatPanel() {
  UpdateSpawnTimersAndCloneAmount();
  CheckPowerUpSpawnSpeedCheat();
  // With every toggle off the list stays empty and StartPowerUpSpawning starts nothing.
  canSpawnPowerUps.clear();
  const game::GameData* data = GameData.get();
  if (!data) return;
  if (data->powerUpCloneToggle) canSpawnPowerUps.push_back(PowerUpsType::Clones);
  if (data->powerUpBombToggle) canSpawnPowerUps.push_back(PowerUpsType::Bomb);
  if (data->powerUpGrowUpToggle) canSpawnPowerUps.push_back(PowerUpsType::SizeMult);
  if (data->powerUpWeaponToggle) canSpawnPowerUps.push_back(PowerUpsType::Weapon);
}

void PowerUpSpawner::CheckPowerUpSpawnSpeedCheat() {
  const game::GameData* data = GameData.get();
  if (!data || !data->IsPowerUpsSpawnSpeedChanged()) return;
  const float v = data->powerUpSpawnSpeedSlider;
  // Zero means no power-ups at all, and leaving here also avoids the division by zero below.
  if (v == 0) {
    IS_ACTIVE = false;
    return;
  }
  const PowerUpManager* m = Manager(GameData.get());
  // The manager's values are the base, so a second call does not divide twice. With its defaults
  // and a slider of 2, the first delay is 3 / 2 = 1.5 and the maximum 30 / 2 = 15.
  firstPowerUpSpawnTimer = (m ? m->allPUfirstPowerUpSpawnTimer : firstPowerUpSpawnTimer) / v;
  spawnPowerUpTimerMax = (m ? m->allPUspawnPowerUpTimerMax : spawnPowerUpTimerMax) / v;
  powerUpsCanBeSpawned = 1000;
}

void PowerUpSpawner::StartPowerUpSpawning() {
  // Must come before the check below, since it can fill the list or switch IS_ACTIVE off.
  if (!updated_) UpdateSpawnablePowerUps();
  if (!IS_ACTIVE || canSpawnPowerUps.empty()) return;
  RestartRoutine(spawnRoutine, SpawnRoutine());
}

void PowerUpSpawner::StopPowerUpSpawning() {
  spawnRoutine.Stop();
}

engine::Routine PowerUpSpawner::SpawnRoutine() {
  float t = 0;
  float interval = firstPowerUpSpawnTimer;
  while (true) {
    // The pickup comes on the frame whose time completes the interval.
    while (t < interval) {
      co_await engine::NextFrame{};
      t += time().deltaTime;
    }
    const game::GameData* data = GameData.get();
    // A chance missed out of play or with every point taken is lost, not put off.
    if (data && data->IsPlaying && !SpawnPoints.empty() && powerUpsSpawned < powerUpsCanBeSpawned &&
        SpawnPowerUp()) {
      // Only a pickup that really appeared counts towards the cap.
      powerUpsSpawned += 1;
    }
    interval = SpawnPowerUpTimerRandom();
    t = 0;
    // Yields even when the interval is zero or less; without it the loop would then spin without
    // ever giving the frame back.
    co_await engine::NextFrame{};
    if (powerUpsSpawned >= powerUpsCanBeSpawned) co_return;
  }
}

engine::GameObject* PowerUpSpawner::SpawnPowerUp() {
  if (SpawnPoints.empty()) return nullptr;
  const PowerUpManager* m = Manager(GameData.get());
  if (!m || !m->PowerUpGeneral) {
    engine::LogOnce(engine::LogLevel::Warning, "powerup-no-pickup",
                    "no pickup template: no power-ups appear");
    return nullptr;
  }
  const std::size_t i = random().PickIndex(SpawnPoints.size());
  engine::GameObject* point = SpawnPoints[i].get();
  // The point's object is gone: it is dropped from the free list, and this chance passes without a
  // pickup.
  if (!point) {
    SpawnPoints.erase(SpawnPoints.begin() + static_cast<std::ptrdiff_t>(i));
    return nullptr;
  }
  engine::GameObject* parent = PowerUpsParent ? PowerUpsParent.get() : &gameObject();
  engine::GameObject* p = scene().Instantiate(*m->PowerUpGeneral, point->transform().position(),
                                              engine::IdentityQuat());
  if (!p) return nullptr;
  p->SetParent(parent, true);
  PowerUps.emplace_back(p);
  BusySpawnPoints.emplace_back(point);
  SpawnPoints.erase(SpawnPoints.begin() + static_cast<std::ptrdiff_t>(i));
  return p;
}

void PowerUpSpawner::PowerUpUsed(engine::GameObject* powerUp) {
  auto it = std::find(PowerUps.begin(), PowerUps.end(), powerUp);
  // A pickup not in the list, such as one reported a second time, is ignored, so its point is not
  // freed twice.
  if (it == PowerUps.end()) return;
  // The position is taken before erase makes the iterator invalid. With pickups a, b, c on points
  // p, q, r, using b gives k = 1: q becomes free, and a, c stay matched with p, r.
  const auto k = static_cast<std::size_t>(it - PowerUps.begin());
  PowerUps.erase(it);
  if (k >= BusySpawnPoints.size()) return;
  const engine::Ref<engine::GameObject> point = BusySpawnPoints[k];
  BusySpawnPoints.erase(BusySpawnPoints.begin() + static_cast<std::ptrdiff_t>(k));
  if (point) SpawnPoints.push_back(point);
}

}  // namespace game
