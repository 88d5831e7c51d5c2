// Stickman spawners feeding their slingshots, and the food spawner's portal.
#include "game/level/spawner.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "game/content/food_templates.h"
#include "game/content/level_parts.h"
#include "game/level/humanoid_portal.h"
#include "game/props/food.h"
#include "game/slingshot/slingshot.h"
#include "game/stickmen/humanoid.h"
#include "small_level.h"

using namespace game;

namespace {

// What a stickman spawner spawns in these tests: a root tagged with its team, nothing else.
class StandInStickman : public engine::Component {};

struct Spawning : test::SmallLevel {
  Slingshot* slingshot = nullptr;
  Spawner* spawner = nullptr;
  // Spawners keep a pointer to this template, so it lives in the fixture and not in SetUp.
  engine::Template standIn;

  void SetUp() override {
    SmallLevel::SetUp();
    standIn = {"StandIn", [](engine::Scene& s) {
                 engine::GameObject* o = s.CreateObject("StandIn");
                 o->SetTag(GameData::PlayerStickmanTag);
                 o->AddComponent<StandInStickman>();
                 return o;
               }};
    engine::Scene::ConstructionScope build(*scene);
    slingshot = BuildSlingshot(*scene, scene->CreateObject("PlayerSlingshot", root));
    spawner =
        BuildStickmanSpawner(*scene, scene->CreateObject("PlayerSpawner", root), slingshot, false);
    spawner->_object = &standIn;
  }
  std::vector<StandInStickman*> Spawned() const {
    return scene->FindObjectsOfType<StandInStickman>();
  }
};

TEST_F(Spawning, FirstStickmanOfEachTeamComesOnTheFirstFrameOfPlay) {
  Spawner* opponents = nullptr;
  {
    engine::Scene::ConstructionScope build(*scene);
    Slingshot* theirs = BuildSlingshot(*scene, scene->CreateObject("OpponentSlingshot", root));
    opponents =
        BuildStickmanSpawner(*scene, scene->CreateObject("OpponentSpawner", root), theirs, true);
    opponents->_object = &standIn;
  }
  hub->currentSpawnDelayForOpponent = 2.5f;  // only stretches the waits after the first
  spawner->StartSpawning();
  opponents->StartSpawning();
  // No frame has run since the two calls, so StartSpawning itself makes the first stickman and
  // does not leave it to a wait.
  ASSERT_EQ(Spawned().size(), 2u);
  // Each spawner numbers its own stickmen from 0, so both teams have a StandIn_0.
  EXPECT_EQ(Spawned()[0]->gameObject().name(), "StandIn_0");
  EXPECT_EQ(Spawned()[1]->gameObject().name(), "StandIn_0");
  EXPECT_EQ(Spawned()[1]->transform().position(), opponents->transform().position());
}

TEST_F(Spawning, ATeamMateSittingOrOnItsWayToTheSlingshotHoldsTheSeat) {
  for (HumanoidState holding : {HumanoidState::RunToSlingshot, HumanoidState::Sitting}) {
    for (auto* s : Spawned()) scene->Destroy(&s->gameObject());
    Frames(1);
    auto* mate = scene->CreateObject("Mate", root)->AddComponent<Humanoid>();
    // Were it enabled, its own update could change the state that the test sets.
    mate->SetEnabled(false);  // only its state counts here
    mate->State = holding;
    level->Friends = {mate};
    hub->IsPlaying = true;
    spawner->StartSpawning();
    // 5 s, enough for several tries, each of which has to find the seat held.
    Frames(300);
    EXPECT_TRUE(Spawned().empty()) << static_cast<int>(holding);
    mate->State = HumanoidState::Fly;  // launched: the seat is free again
    // Tries are a second apart, so 70 frames hold the next one with a little to spare.
    Frames(70);
    EXPECT_EQ(Spawned().size(), 1u) << static_cast<int>(holding);
    // The list is emptied before the mate is destroyed, so the level is not left with an entry for
    // a stickman that is gone.
    level->Friends.clear();
    scene->Destroy(&mate->gameObject());
    hub->IsPlaying = false;
    Frames(2);
  }
}

TEST_F(Spawning, NoSecondStickmanWhileTheSeatIsTakenAndTheNextOneRetryPadAfterItIsFree) {
  // A way to occupy the seat and the matching way to free it. Either one alone must block the
  // spawner. The members are plain function pointers, so the lambdas cannot capture anything.
  struct Case {
    const char* name;
    void (*take)(Slingshot&, engine::GameObject&);
    void (*free)(Slingshot&, engine::GameObject&);
  };
  const Case cases[] = {
      {"sitting under the seat",
       [](Slingshot& s, engine::GameObject& o) { o.SetParent(s.shootableObjectPos.get()); },
       [](Slingshot& s, engine::GameObject& o) { o.SetParent(s.gameObject().parent()); }},
      {"connected to the slingshot",
       [](Slingshot& s, engine::GameObject& o) { s.ConnectedObject = &o; },
       [](Slingshot& s, engine::GameObject&) { s.ConnectedObject.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto* s : Spawned()) scene->Destroy(&s->gameObject());
    Frames(1);
    hub->IsPlaying = true;
    spawner->StartSpawning();
    ASSERT_EQ(Spawned().size(), 1u);
    engine::GameObject& first = Spawned()[0]->gameObject();
    c.take(*slingshot, first);
    // 605 frames end 5 frames after the try at 10 s. The next try is at 11 s, frame 660, so about
    // 55 more frames are needed, which is what the bounds of 50 and 62 below allow for.
    Frames(605);  // ten spawn waits; blocked tries come every second from 2 s on
    EXPECT_EQ(Spawned().size(), 1u);
    c.free(*slingshot, first);
    int frames = 0;
    // The limit of 200 frames ends the loop when no stickman comes, and the size check below then
    // fails.
    while (Spawned().size() == 1 && frames < 200) {
      Frames(1);
      ++frames;
    }
    ASSERT_EQ(Spawned().size(), 2u);
    EXPECT_GT(frames, 50) << "spawned at once instead of at the next try";
    EXPECT_LE(frames, 62) << "later than one retry pad";
    hub->IsPlaying = false;
    Frames(1);
    slingshot->ConnectedObject.reset();
  }
}

TEST_F(Spawning, ForcedSpawnOnTheStartScreenSkipsASlingshotThatHoldsAStickman) {
  hub->IsPlaying = false;
  EXPECT_EQ(spawner->SpawnObject(), nullptr);  // not while the level is not played
  // The forced call works with play off, where the plain one has just returned null.
  engine::GameObject* first = spawner->ForceSpawnObject();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "StandIn_0");
  EXPECT_EQ(first->parent(), root);
  first->SetParent(slingshot->shootableObjectPos.get());
  EXPECT_EQ(spawner->ForceSpawnObject(), nullptr);
  // Still 1 after three calls: neither the refused call before the first stickman nor the one at
  // the taken seat used up a number.
  EXPECT_EQ(spawner->iterator, 1);
}

// A food spawner with its portal and one known food item. The item is made by the portal's
// animation some time after the call, so the tests count frames from SpawnNextFood.
struct FoodPortal : test::SmallLevel {
  engine::Template food;
  Spawner* spawner = nullptr;
  HumanoidPortal* portal = nullptr;

  void SetUp() override {
    SmallLevel::SetUp();
    FoodDescription d;
    d.name = "Food_Test";
    // The description is captured by value because the template is used long after SetUp has
    // returned.
    food = {"Food_Test", [d](engine::Scene& s) { return BuildFood(s, d); }};
    // With a single entry in the list, whichever item is picked must be this one.
    hub->foodObjects = {&food};
    engine::Scene::ConstructionScope build(*scene);
    AddFloor();
    engine::GameObject* point = scene->CreateObject("FoodSpawner", root);
    spawner = BuildFoodSpawner(*scene, point, {scene->CreateObject("FoodPortal", point)});
    SetFoodSpawner(*level, spawner);
    portal = spawner->portal.get();
  }
  int FoodCount() const { return static_cast<int>(scene->FindObjectsOfType<Food>().size()); }
};

TEST_F(FoodPortal, ItemComesPartWayThroughTheAnimationWithNumberedNames) {
  Frames(1);
  for (int i = 0; i < 2; ++i) {
    // The call's own frame counts as the portal's first frame.
    level->SpawnNextFood();
    EXPECT_EQ(level->CurrentFood(), nullptr);
    // With the call's own frame these make 35 frames, 0.583 s, just short of the spawn point; the
    // next frame is the 36th, 0.6 s.
    Frames(34);  // 0.58 s
    EXPECT_EQ(FoodCount(), i);
    Frames(1);  // 0.6 s
    ASSERT_EQ(FoodCount(), i + 1);
    ASSERT_NE(level->CurrentFood(), nullptr);
    EXPECT_EQ(level->CurrentFood()->gameObject().name(), "Food_Test_" + std::to_string(i));
    EXPECT_EQ(level->CurrentFood()->gameObject().parent(), root);
    EXPECT_EQ(level->AllFood.size(), static_cast<std::size_t>(i + 1));
    // Brings the round to 66 frames, 1.1 s, so the portal's 1 s animation is over before the next
    // call.
    Frames(30);
  }
}

TEST_F(FoodPortal, ItemCalledAfterTheLevelEndedIsNotSpawnedButThePortalStillCloses) {
  hub->IsPlaying = false;
  level->SpawnNextFood();
  engine::GameObject* vfx = portal->portalVFX.get();
  ASSERT_NE(vfx, nullptr);
  EXPECT_TRUE(vfx->activeSelf());
  Frames(42);  // 0.7 s: past the spawn point
  EXPECT_EQ(FoodCount(), 0);
  EXPECT_TRUE(portal->IsAnimating());
  EXPECT_GT(vfx->transform().localScale().x, 0.1f);
  Frames(20);  // past 1 s
  EXPECT_FALSE(portal->IsAnimating());
  // The effect is only switched off, not destroyed, so the pointer taken at the start can still be
  // read here.
  EXPECT_FALSE(vfx->activeSelf());
  EXPECT_EQ(FoodCount(), 0);
  EXPECT_EQ(level->CurrentFood(), nullptr);
}

}  // namespace

// Which template the n-th stickman of a level takes, for the three variant counts.
TEST_F(Spawning, EveryNthStickmanIsADoctorArcherOrSuperSpeedWithTheDoctorWinningATie) {
  // The build functions are null because StickmanTemplate only picks a template; the test compares
  // names and builds nothing.
  engine::Template doctor{"Doctor", nullptr}, archer{"Archer", nullptr}, fast{"Fast", nullptr};
  spawner->doctorObject = &doctor;
  spawner->archerObject = &archer;
  spawner->superSpeedObject = &fast;
  struct Case {
    int doctorEvery, archerEvery, fastEvery;
    std::vector<std::string> first;  // the templates of stickmen 1, 2, ...
  };
  // A count of 0 turns a variant off. Otherwise stickman n gets it when n divides evenly by the
  // count, asked in the order doctor, archer, super speed. With 3/2/2, stickman 2 is an archer
  // although super speed is due too, 3 is a doctor, and 6, due for all three, is a doctor again.
  const Case cases[] = {
      {0, 0, 0, {"StandIn", "StandIn", "StandIn"}},
      {0, 2, 3, {"StandIn", "Archer", "Fast", "Archer", "StandIn", "Archer"}},
      {2, 2, 0, {"StandIn", "Doctor", "StandIn", "Doctor"}},  // the doctor wins the tie
      {3, 2, 2, {"StandIn", "Archer", "Doctor", "Archer", "StandIn", "Doctor"}},
      {0, 0, 1, {"Fast", "Fast"}},
  };
  for (const Case& c : cases) {
    level->DoctorEvery = c.doctorEvery;
    level->ArcherEvery = c.archerEvery;
    level->SuperSpeedEvery = c.fastEvery;
    // Stickmen are numbered from 1 here, while the names of the spawned objects start at 0.
    for (std::size_t n = 1; n <= c.first.size(); ++n) {
      EXPECT_EQ(spawner->StickmanTemplate(static_cast<int>(n))->name, c.first[n - 1])
          << "stickman " << n << " with " << c.doctorEvery << "/" << c.archerEvery << "/"
          << c.fastEvery;
    }
  }
  // A level with archers but a team without the archer template spawns the plain one.
  spawner->archerObject = nullptr;
  level->DoctorEvery = 0;
  // Every stickman is now due to be an archer, and the other two counts are 0, so only the missing
  // archer template can lead to the plain one.
  level->ArcherEvery = 1;
  level->SuperSpeedEvery = 0;
  EXPECT_EQ(spawner->StickmanTemplate(1)->name, "StandIn");
}
