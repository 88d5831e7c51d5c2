/*
 * Puts food, stickmen and revive balls into the arena. SpawnRoutine runs on a timer and waits for
 * a free slingshot, while SetFoodSpawner ties a spawner to the level's NextFoodCalled signal
 * instead. Either way may go through a portal, whose choice is kept in currentPortal for SpawnFood
 * to read. ForceSpawnObject is where food and stickmen part, and it numbers what comes out. The
 * level's lists and settings are reached through the GameData link, which Awake fills.
 */
#include "game/level/spawner.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/camera/game_camera.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/feedback/haptic_manager.h"
#include "game/level/humanoid_portal.h"
#include "game/props/food.h"
#include "game/slingshot/slingshot.h"
#include "game/stickmen/humanoid.h"

namespace game {

namespace {
constexpr float kRetryPad = 1;  // [Units: s] how much sooner a blocked spawner tries again
}  // namespace

void Spawner::Awake() {
  GameData = game::GameData::Instance();
}

// Clearing the signal first means that a replaced spawner no longer answers calls. Passing null
// leaves the level with no food spawner and no listener.
void SetFoodSpawner(LevelData& level, Spawner* spawner) {
  level.FoodSpawner = spawner;
  level.FoodSpawnerPoint = spawner ? &spawner->gameObject() : nullptr;
  level.NextFoodCalled.Clear();
  if (!spawner) return;
  // The listener keeps a link and looks it up on each call, so a call that finds no spawner behind
  // it does nothing.
  level.NextFoodCalled.Connect([link = engine::Ref<Spawner>(spawner)] {
    if (Spawner* s = link.get()) s->SpawnObjectWithPortal();
  });
}

float Spawner::RandomSpawnDelay() {
  return random().Range(spawnDelayMin, spawnDelayMax);
}

engine::GameObject* Spawner::ArenaRoot() const {
  auto* data = GameData.get();
  LevelData* level = data ? data->LevelData() : nullptr;
  if (level) return &level->gameObject();
  // Not yet recorded (the arena's own start-up): the spawner lives on the arena.
  return gameObject().root();
}

void Spawner::StartSpawning() {
  spawnHandle_ = StartRoutine(SpawnRoutine());
}

// With no slingshot this answers false, so the routine has to test the link itself before asking.
// The team check is skipped for food, which doesn't compete for the seat.
bool Spawner::IsBlocked() const {
  const Slingshot* s = slingshot.get();
  if (!s) return false;
  if (!isFoodSpawner) {
    // A team member already sitting in the slingshot or on its way there holds the seat.
    const auto* data = GameData.get();
    if (LevelData* level = data ? const_cast<game::GameData*>(data)->LevelData() : nullptr) {
      for (const auto& member : isOpponentSpawner ? level->Opponents : level->Friends) {
        const Humanoid* h = member.get();
        if (h &&
            (h->State == HumanoidState::Sitting || h->State == HumanoidState::RunToSlingshot)) {
          return true;
        }
      }
    }
  }
  return s->HasObjectConnected() || s->HasHumanoidInChild() || s->HasReviveBallInChild();
}

// The wait and the clock live inside the routine, so each start begins with a fresh immediate
// attempt. IsPlaying is first looked at after a frame has passed; SpawnObject makes its own check
// before that.
engine::Routine Spawner::SpawnRoutine() {
  float wait = 0;
  float elapsed = wait;  // the first spawn is tried at once
  while (true) {
    elapsed += time().deltaTime;
    if (elapsed >= wait && slingshot) {
      if (IsBlocked()) {
        // Taking a second off, not resetting to zero, gives a short retry: with a wait of 2 s, an
        // elapsed 2.01 drops to 1.01 and comes due again about 0.99 s later.
        elapsed -= kRetryPad;
      } else {
        if (hasPortal()) {
          SpawnObjectWithPortal();
        } else {
          SpawnObject();
        }
        // The clock restarts even if nothing came out, so a failed attempt also costs a full
        // delay.
        elapsed = 0;
        wait = RandomSpawnDelay();
        auto* data = GameData.get();
        // The extra delay is read anew after each attempt, so a change in the hub counts from the
        // next wait on.
        if (isOpponentSpawner && data) wait += data->CurrentSpawnDelayForOpponent();
      }
    }
    co_await engine::NextFrame{};
    auto* data = GameData.get();
    if (!data || !data->IsPlaying) co_return;
  }
}

void Spawner::SpawnObjectWithPortal() {
  HumanoidPortal* chosen = portal.get();
  // With the option on but an empty list, the single portal is still used.
  if (isMultipleSpawnPoints && !portals.empty()) {
    chosen = portals[random().PickIndex(portals.size())].get();
  }
  // Recorded before the portal starts, because SpawnFood places the item at currentPortal.
  currentPortal = chosen;
  if (!chosen) {
    engine::LogOnce(engine::LogLevel::Error, "spawner-no-portal:" + gameObject().name(),
                    "spawner " + gameObject().name() + " has no portal; nothing is spawned");
    return;
  }
  chosen->StartSpawning();
}

engine::GameObject* Spawner::SpawnObject() {
  if (!GameData) GameData = game::GameData::Instance();
  auto* data = GameData.get();
  if (!data || !data->IsPlaying) return nullptr;
  return ForceSpawnObject();
}

engine::GameObject* Spawner::ForceSpawnObject() {
  // The pulse comes before the spawn, so it is felt even when no food can be made.
  if (isFoodSpawner) HapticManager::HapticLight();
  engine::GameObject* spawned = isFoodSpawner ? SpawnFood() : SpawnStickman();
  if (!spawned) return nullptr;
  // PowerUpManager cuts the underscore and digits off again to find a stickman's template, so this
  // form of name has to stay. The number moves on only after a successful spawn.
  spawned->SetName(spawned->name() + "_" + std::to_string(iterator));
  ++iterator;
  return spawned;
}

// The debug choice counts from 1: with three foods, 1 takes index 0 and 3 takes index 2, while 0
// or 4 logs a warning and falls through to the random pick. SpawnFood has already ruled out an
// empty list.
const engine::Template* Spawner::FoodTemplate(const game::GameData& data) {
  const auto& list = data.foodObjects;
  if (data.CheatSpawnObjectsTypeEnable) {
    const int i = data.SpawnObjectsType - 1;
    if (i >= 0 && i < static_cast<int>(list.size())) return list[static_cast<std::size_t>(i)];
    engine::LogOnce(engine::LogLevel::Warning, "food-cheat-range",
                    "the debug food " + std::to_string(data.SpawnObjectsType) +
                        " is not between 1 and " + std::to_string(list.size()) +
                        "; a random one is spawned");
  }
  return list[random().PickIndex(list.size())];
}

engine::GameObject* Spawner::SpawnFood() {
  auto* data = GameData.get();
  if (!data || data->foodObjects.empty()) {
    engine::LogOnce(engine::LogLevel::Error, "no-food-templates",
                    "the data hub lists no food templates; no food is spawned");
    return nullptr;
  }
  const engine::Template* food = FoodTemplate(*data);
  if (!food) return nullptr;
  // If no portal was chosen yet, the plain one is used; with neither, the food appears at the
  // spawner's own position.
  if (!currentPortal) currentPortal = portal;
  const HumanoidPortal* at = currentPortal.get();
  const engine::Vec3 position = at ? at->transform().position() : transform().position();
  engine::GameObject* item =
      scene().Instantiate(*food, position, engine::IdentityQuat(), ArenaRoot());
  if (!item) return nullptr;
  engine::LogInfo("food " + item->name() + " called out of " + gameObject().name());
  Food* component = item->GetComponent<Food>();
  if (!component) {
    engine::LogOnce(engine::LogLevel::Error, "food-template:" + food->name,
                    "food template " + food->name + " has no Food component; it is not counted");
    return item;
  }
  if (LevelData* level = data->LevelData()) {
    // currentFood holds just the newest item, while AllFood keeps collecting them.
    level->currentFood = component;
    level->AllFood.emplace_back(component);
  }
  if (GameCamera* camera = GameCamera::Instance()) camera->targetLookAtObject = item;
  return item;
}

engine::GameObject* Spawner::SpawnStickman() {
  if (const Slingshot* s = slingshot.get()) {
    // Asked again here because ForceSpawnObject can be called without the routine's IsBlocked
    // test.
    if (s->HasReviveBallInChild() || s->HasHumanoidInChild()) return nullptr;
  }
  if (ReviveBallDue()) {
    // Reset before the ball is made: if that fails, a stickman is loaded instead and the count
    // starts over from 1.
    loadsSinceBall_ = 0;
    if (engine::GameObject* ball = LoadReviveBall()) return ball;
  }
  ++loadsSinceBall_;
  if (!_object) {
    engine::LogOnce(
        engine::LogLevel::Warning, "spawner-no-template:" + gameObject().name(),
        "spawner " + gameObject().name() + " has no stickman template; none is spawned");
    return nullptr;
  }
  // Counted before the template is chosen, so the first stickman is number 1.
  ++stickmenSpawned_;
  return scene().Instantiate(*StickmanTemplate(stickmenSpawned_), transform().position(),
                             engine::IdentityQuat(), ArenaRoot());
}

const engine::Template* Spawner::StickmanTemplate(int n) const {
  const LevelData* level = GameData ? GameData->LevelData() : nullptr;
  if (!level) return _object;
  // An interval of zero or less switches a kind off and also keeps the remainder from dividing by
  // zero. With a doctor every 3 and an archer every 2, number 6 is a doctor, 4 an archer and 5 a
  // plain one.
  const auto due = [n](const engine::Template* t, int every) {
    return t && every > 0 && n % every == 0;
  };
  if (due(doctorObject, level->DoctorEvery)) return doctorObject;
  if (due(archerObject, level->ArcherEvery)) return archerObject;
  if (due(superSpeedObject, level->SuperSpeedEvery)) return superSpeedObject;
  return _object;
}

bool Spawner::ReviveBallDue() const {
  if (!reviveBallObject || isOpponentSpawner || !slingshot) return false;
  const LevelData* level = GameData ? GameData->LevelData() : nullptr;
  if (!level || level->ReviveBallEvery <= 0 || level->Dead.empty()) return false;
  // The added 1 is the load about to happen: with an interval of 4, three stickmen go first and
  // the fourth load is the ball. While nobody is dead the count keeps growing, so an overdue ball
  // comes on the first load after a death.
  return loadsSinceBall_ + 1 >= level->ReviveBallEvery;
}

// Relies on ReviveBallDue having checked reviveBallObject. The ball hangs under the seat if there
// is one, and is then connected so that the slingshot counts as loaded.
engine::GameObject* Spawner::LoadReviveBall() {
  Slingshot* s = slingshot.get();
  if (!s) return nullptr;
  engine::GameObject* seat = s->shootableObjectPos.get();
  engine::GameObject* ball = scene().Instantiate(*reviveBallObject, s->SeatPosition(),
                                                 engine::IdentityQuat(), seat ? seat : ArenaRoot());
  if (ball) s->ConnectObject(ball);
  return ball;
}

}  // namespace game
