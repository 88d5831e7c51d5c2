// Whole levels on the small arena, no slingshot shots: the stickmen run for the food, carry it
// home and score; in numbers they fight, die as ragdolls and are cleaned away.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/slingshot/shootable_object.h"
#include "game/stickmen/rosters.h"
#include "stickmen_fixture.h"

namespace stickmen_test {
namespace {

struct StickmenLevel : Arena {
  std::vector<engine::Ref<Humanoid>> friends, opponents;

  // The level controller's arena, baked and played, with the food called out.
  void StartLevel(int needToWin) {
    Build(/*withCore=*/true);
    hub->needFoodList = {needToWin};
    hub->needFoodLevel = {0};
    Frames(30);  // spawn, bake at 0.2 s, play, first food through the portal
    ASSERT_TRUE(hub->IsPlaying);
    ASSERT_TRUE(hub->NavigationSurface->hasData());
    level = hub->LevelData();
    ASSERT_NE(level, nullptr);
  }
  void Teams(int each) {
    for (int i = 0; i < each; ++i) {
      const float x = 3.0f * i - 1.5f * (each - 1);
      friends.emplace_back(Spawn(true, {x, 0, -10}));
      opponents.emplace_back(Spawn(false, {x, 0, 10}));
    }
  }
};

TEST_F(StickmenLevel, OneAgainstOneTheFoodIsCarriedHomeAndScores) {
  StartLevel(1);
  Teams(1);
  int carried = FramesUntil([&] { return friends[0]->hasFood || opponents[0]->hasFood; }, 60 * 20);
  ASSERT_GT(carried, 0) << "nobody picked the food up";
  Humanoid* carrier = friends[0]->hasFood ? friends[0].get() : opponents[0].get();
  EXPECT_EQ(carrier->State, HumanoidState::RunningWithFood);
  const int scored = FramesUntil([&] { return hub->PlayerFood + hub->OpponentFood > 0; }, 60 * 60);
  ASSERT_GT(scored, 0) << "the food never reached a base";
  // One delivery, for one team, and the level is decided by it.
  EXPECT_EQ(hub->PlayerFood + hub->OpponentFood, 1);
  EXPECT_NE(hub->WhoWin, WhoWin::None);
  EXPECT_FALSE(hub->IsPlaying);
  HomeBase* base = hub->PlayerFood ? level->PlayerHomeBase() : level->OpponentHomeBase();
  EXPECT_EQ(base->FoodOnBase.size(), 1u);
}

TEST_F(StickmenLevel, InNumbersTheyFightDieAsRagdollsAndAreCleanedAway) {
  StartLevel(50);  // no delivery ends this level
  Teams(4);
  for (auto* team : {&friends, &opponents}) {
    for (auto& h : *team) h->hitPower = 40;  // shorter fights, same rules
  }
  std::vector<engine::Ref<Humanoid>> fallen;
  int fights = 0;
  for (int frame = 0; frame < 60 * 90 && fallen.size() < 2; ++frame) {
    Frames(1);
    for (auto* team : {&friends, &opponents}) {
      for (auto& h : *team) {
        if (h && h->State == HumanoidState::OnFight) ++fights;
        if (h && !h->IsAlive() &&
            std::find(fallen.begin(), fallen.end(), h.get()) == fallen.end()) {
          fallen.push_back(h);
        }
      }
    }
  }
  EXPECT_GT(fights, 0);
  ASSERT_FALSE(fallen.empty()) << "nobody died in a minute and a half of fighting";
  for (const auto& ref : fallen) {
    Humanoid* h = ref.get();
    EXPECT_EQ(h->State, HumanoidState::Dead);
    EXPECT_FALSE(h->animator->enabled());
    EXPECT_FALSE(h->ai->enabled());
    EXPECT_NE(std::find(level->Dead.begin(), level->Dead.end(), h), level->Dead.end());
    EXPECT_EQ(std::find(AppropriateList(*level, *h).begin(), AppropriateList(*level, *h).end(), h),
              AppropriateList(*level, *h).end());
  }
  // Lying bodies: the bones move under the physics until they turn into scenery at 5 s.
  Frames(30);
  for (const auto& ref : fallen) {
    for (const auto& b : ref->shootableComponent->rigidbodies()) EXPECT_FALSE(b->isKinematic());
  }
  int deadOpponents = 0;
  for (const auto& ref : fallen) deadOpponents += !ref->IsFriend();
  Frames(60 * 31);
  for (const auto& ref : fallen) EXPECT_FALSE(ref) << "a dead body was still there after 31 s";
  for (const auto& d : level->Dead) EXPECT_TRUE(d) << "the dead list kept a removed body";
  EXPECT_GE(hub->DeadOpponents, deadOpponents);
  int gone = 0;  // died, whether cleaned away already or not
  for (const auto& o : opponents) gone += !o || !o->IsAlive();
  EXPECT_EQ(hub->DeadOpponents, gone) << "a death was counted twice";
}

}  // namespace
}  // namespace stickmen_test
