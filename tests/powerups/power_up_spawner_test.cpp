// When, where and which pickups the spawner puts in the arena.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/core/level_settings.h"
#include "powerups_fixture.h"

namespace powerups_test {
namespace {

// Exact in binary, so the summed time reaches whole seconds exactly.
constexpr double kStep = 1.0 / 16;

// Puts the spawner in play with a single kind to draw, so tests that are not about the draw get a
// known pickup. Time advances in steps of 1/16 s, so 16 steps make one second.
struct Spawning : PowerUps {
  void SetUp() override {
    PowerUps::SetUp();
    hub->IsPlaying = true;
    spawner->canSpawnPowerUps = {PowerUpsType::Clones};
    spawner->isInited = true;
    Frames(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) loop->RunFrame(kStep);
  }
  // Catches every pickup now in the arena.
  void CatchAll() {
    // A copy, because PowerUpUsed takes pickups out of the spawner's list while the loop runs.
    const auto now = spawner->PowerUps;
    for (const auto& ref : now) {
      if (GameObject* o = ref.get()) spawner->PowerUpUsed(o);
    }
  }
};

TEST_F(Spawning, TheFirstPickupComesOnTheFrameTheFirstDelayIsReached) {
  spawner->firstPowerUpSpawnTimer = 3;
  spawner->StartPowerUpSpawning();
  // 47 steps are 2.9375 s, one short of the delay; the 48th reaches 3 s exactly.
  Steps(47);
  EXPECT_TRUE(spawner->PowerUps.empty());
  Steps(1);
  EXPECT_EQ(spawner->PowerUps.size(), 1u);
  EXPECT_EQ(spawner->powerUpsSpawned, 1);
}

TEST_F(Spawning, EveryPointHoldsOnePickupAndTheCapHoldsEvenAfterCatches) {
  spawner->powerUpsCanBeSpawned = 6;
  spawner->firstPowerUpSpawnTimer = 0.5f;
  spawner->spawnPowerUpTimerMin = spawner->spawnPowerUpTimerMax = 0.5f;
  spawner->StartPowerUpSpawning();
  // Five seconds hold about ten chances, one every 0.5 s, but there are only four points to fill.
  Steps(16 * 5);
  EXPECT_EQ(spawner->PowerUps.size(), 4u) << "one pickup on each of the four points";
  EXPECT_TRUE(spawner->SpawnPoints.empty());
  EXPECT_EQ(spawner->powerUpsSpawned, 4) << "a chance with every point taken is lost";
  std::set<GameObject*> busy;
  for (const auto& p : spawner->BusySpawnPoints) busy.insert(p.get());
  EXPECT_EQ(busy.size(), 4u);

  spawner->PowerUpUsed(spawner->PowerUps.front().get());
  EXPECT_EQ(spawner->SpawnPoints.size(), 1u);
  // One second brings about two chances: the first fills the freed point and the next finds none
  // free.
  Steps(16);
  EXPECT_EQ(spawner->PowerUps.size(), 4u) << "the freed point takes the next pickup";
  CatchAll();
  // Five have spawned so far, so of some twenty further chances only one may succeed, though all
  // the points are free.
  Steps(16 * 10);
  EXPECT_EQ(spawner->powerUpsSpawned, 6);
  EXPECT_EQ(spawner->PowerUps.size(), 1u) << "no more than the cap in one level";
}

TEST_F(Spawning, OutOfPlayTheChancesAreLostNotPutOff) {
  hub->IsPlaying = false;
  spawner->firstPowerUpSpawnTimer = 0.5f;
  spawner->spawnPowerUpTimerMin = spawner->spawnPowerUpTimerMax = 1;
  spawner->StartPowerUpSpawning();
  // The chances at about 0.5, 1.5 and 2.5 s pass while play is off.
  Steps(16 * 3);
  EXPECT_EQ(spawner->powerUpsSpawned, 0);
  hub->IsPlaying = true;
  // Now at 3.25 s: a pickup that was merely put off would have appeared, but the next chance is
  // due at about 3.5 s.
  Steps(4);
  EXPECT_EQ(spawner->powerUpsSpawned, 0) << "the next chance is a whole interval away";
  // Now at 4.25 s, after the chance at about 3.5 s and before the one at 4.5 s, hence exactly one
  // pickup.
  Steps(16);
  EXPECT_EQ(spawner->powerUpsSpawned, 1);
}

TEST_F(Spawning, RepeatedNamesWeighTheDraw) {
  spawner->canSpawnPowerUps.clear();
  // The repeat stays in the list, so Clones fills two of three entries and is due about 2000 of
  // 3000 draws.
  spawner->InitPUSpawnArray({"Clones", "Clones", "Bomb"});
  PowerUp* p = Pickup(PowerUpsType::Random);
  ASSERT_NE(p, nullptr);
  std::map<PowerUpsType, int> drawn;
  for (int i = 0; i < 3000; ++i) {
    p->UpdatePowerUp();
    ++drawn[p->powerUpType];
  }
  EXPECT_EQ(drawn.size(), 2u);
  // For independent, even draws the standard deviation is about 26, so a margin of 100 makes a
  // failure by chance rare.
  EXPECT_NEAR(drawn[PowerUpsType::Clones], 2000, 100);
  EXPECT_NEAR(drawn[PowerUpsType::Bomb], 1000, 100);
}

TEST_F(Spawning, TheFirstKindMayBeOneTheListLacks) {
  // The list holds only Clones here; the first kind is kept apart from it, in FirstSpawnFor.
  spawner->InitPUFirstSpawn("Bomb");
  spawner->firstPowerUpSpawnTimer = 0.5f;
  spawner->spawnPowerUpTimerMin = spawner->spawnPowerUpTimerMax = 0.5f;
  spawner->StartPowerUpSpawning();
  Steps(16 * 3);
  ASSERT_EQ(spawner->PowerUps.size(), 4u);
  std::vector<PowerUpsType> kinds;
  for (const auto& o : spawner->PowerUps) kinds.push_back(o->GetComponent<PowerUp>()->powerUpType);
  EXPECT_EQ(kinds, (std::vector{PowerUpsType::Bomb, PowerUpsType::Clones, PowerUpsType::Clones,
                                PowerUpsType::Clones}));
}

TEST_F(Spawning, AnUnknownNameIsRandomReportedOnceAndStillGivesAPickupKind) {
  spawner->canSpawnPowerUps.clear();
  testing::internal::CaptureStderr();
  spawner->InitPUSpawnArray({"Clones", "Laserbeam"});
  // InitPUSpawnArray adds to the list instead of replacing it, so a second Random joins the first
  // call's two entries. The name was already reported then and must stay quiet now.
  spawner->InitPUSpawnArray({"Laserbeam"});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(spawner->canSpawnPowerUps,
            (std::vector{PowerUpsType::Clones, PowerUpsType::Random, PowerUpsType::Random}));
  const auto first = said.find("Laserbeam");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(said.find("Laserbeam", first + 1), std::string::npos) << said;
  for (const char* name : {"", "Random", "sizemult", "Revive"}) {
    SCOPED_TRACE(name);
    spawner->InitPUFirstSpawn(name);
    EXPECT_EQ(spawner->FirstSpawnFor, PowerUpsType::Random);
  }

  // With nothing but Random to draw from, the pickup must still settle on a concrete kind that has
  // visuals.
  spawner->canSpawnPowerUps = {PowerUpsType::Random};
  PowerUp* p = Pickup(PowerUpsType::Random);
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p->powerUpType, PowerUpsType::Random);
  EXPECT_NE(p->powerUpVisuals.get(), nullptr);
}

// The cap and the clone amounts are not set here, so below the unlock level they keep what the
// spawner already had.
LevelSettingsJSON Record() {
  LevelSettingsJSON r;
  r.power_ups_on_off = false;
  r.power_ups_first_timer = 9;
  r.power_ups_first_type = "Bomb";
  r.power_ups_types =
      std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Clones"});
  r.power_ups_spawn_timer_min = 5;
  r.power_ups_spawn_timer_max = 50;
  return r;
}

TEST_F(PowerUps, FromTheUnlockAllLevelOnTheManagersListAndTimersHoldWhateverTheRecordSays) {
  struct Case {
    int level;
    bool unlocked;
  };
  // 66 and 67 lie on either side of the unlock level, and 80 shows that the rule holds further up.
  for (const Case c : {Case{66, false}, Case{67, true}, Case{80, true}}) {
    SCOPED_TRACE(c.level);
    hub->userData.level = c.level;
    // The same spawner serves every round, so what the previous round changed has to be reset
    // first.
    auto* s = spawner;
    // What a new level's spawner starts from.
    s->canSpawnPowerUps.clear();
    s->isInited = false;
    s->powerUpsCanBeSpawned = 20;
    s->clonesAmountMin = 2;
    s->clonesAmountMax = 7;
    s->ApplyLevelSettings(Record());
    // Must follow ApplyLevelSettings: on an unlocked level it overwrites the record's list and
    // timers with the manager's.
    s->UpdateSpawnablePowerUps();
    EXPECT_FALSE(s->IS_ACTIVE) << "the on/off switch is the record's";
    EXPECT_EQ(s->FirstSpawnFor, PowerUpsType::Bomb) << "and so is the first kind";
    if (c.unlocked) {
      EXPECT_EQ(s->canSpawnPowerUps, manager->allPowerUpsList);
      EXPECT_EQ(s->powerUpsCanBeSpawned, 100);
      EXPECT_FLOAT_EQ(s->firstPowerUpSpawnTimer, manager->allPUfirstPowerUpSpawnTimer);
      EXPECT_FLOAT_EQ(s->spawnPowerUpTimerMin, manager->allPUSpawnPowerUpTimerMin);
      EXPECT_FLOAT_EQ(s->spawnPowerUpTimerMax, manager->allPUspawnPowerUpTimerMax);
      EXPECT_EQ(s->clonesAmountMin, manager->allPUclonesAmountMin);
      EXPECT_EQ(s->clonesAmountMax, manager->allPUclonesAmountMax);
    } else {
      EXPECT_EQ(s->canSpawnPowerUps, std::vector{PowerUpsType::Clones});
      EXPECT_EQ(s->powerUpsCanBeSpawned, 20);
      EXPECT_FLOAT_EQ(s->firstPowerUpSpawnTimer, 9);
      EXPECT_FLOAT_EQ(s->spawnPowerUpTimerMin, 5);
      EXPECT_FLOAT_EQ(s->spawnPowerUpTimerMax, 50);
      EXPECT_EQ(s->clonesAmountMax, 7);
    }
  }
  EXPECT_EQ(manager->allPowerUpsList.size(), 4u) << "all four pickup kinds";
}

TEST_F(PowerUps, TheDebugOverridesReplaceTheListAndTheSpeed) {
  hub->PowerUpSpawnTweeked = true;
  hub->powerUpCloneToggle = hub->powerUpWeaponToggle = true;
  hub->powerUpSpawnSpeedSlider = 2;
  spawner->InitPUSpawnArray({"Bomb"});
  spawner->UpdateSpawnablePowerUps();
  EXPECT_EQ(spawner->canSpawnPowerUps, (std::vector{PowerUpsType::Clones, PowerUpsType::Weapon}));
  EXPECT_EQ(spawner->powerUpsCanBeSpawned, 1000);
  // The slider is a speed and so divides the delays: at 2 they are halved.
  EXPECT_FLOAT_EQ(spawner->firstPowerUpSpawnTimer, manager->allPUfirstPowerUpSpawnTimer / 2);
  EXPECT_FLOAT_EQ(spawner->spawnPowerUpTimerMax, manager->allPUspawnPowerUpTimerMax / 2);
  EXPECT_TRUE(spawner->IS_ACTIVE);

  hub->powerUpSpawnSpeedSlider = 0;
  spawner->UpdateSpawnablePowerUps();
  EXPECT_FALSE(spawner->IS_ACTIVE) << "speed 0 switches spawning off";
  // Out of play no pickup comes either, so play is switched on to rule that cause out.
  hub->IsPlaying = true;
  spawner->StartPowerUpSpawning();
  Frames(static_cast<int>(5 / kFrame));
  EXPECT_EQ(spawner->powerUpsSpawned, 0);
}

TEST_F(Spawning, ResumingRestartsTheFirstDelayButNotTheCountOrTheFirstKind) {
  spawner->InitPUFirstSpawn("Bomb");
  spawner->firstPowerUpSpawnTimer = 1;
  // The whole test runs for about 8 s, so a 20 s interval never elapses and each pickup must come
  // from a first delay.
  spawner->spawnPowerUpTimerMin = spawner->spawnPowerUpTimerMax = 20;
  spawner->powerUpsCanBeSpawned = 2;
  spawner->StartPowerUpSpawning();
  Steps(16 + 1);
  ASSERT_EQ(spawner->powerUpsSpawned, 1);
  spawner->StopPowerUpSpawning();
  Steps(16 * 3);
  EXPECT_EQ(spawner->powerUpsSpawned, 1) << "stopped";
  spawner->StartPowerUpSpawning();
  Steps(16 + 1);
  ASSERT_EQ(spawner->powerUpsSpawned, 2) << "a new first delay, not the 20 s interval";
  // back() is the newest pickup: the Bomb was used up by the first spawn, so after the restart the
  // kind comes from the list.
  EXPECT_EQ(spawner->PowerUps.back()->GetComponent<PowerUp>()->powerUpType, PowerUpsType::Clones);
  // Frees the points, so in the next run only the cap of 2 can keep a third pickup away once the 1
  // s delay is over.
  CatchAll();
  spawner->StartPowerUpSpawning();
  Steps(16 * 3);
  EXPECT_EQ(spawner->powerUpsSpawned, 2) << "the cap counts over restarts";
  EXPECT_TRUE(spawner->PowerUps.empty());
}

}  // namespace
}  // namespace powerups_test
