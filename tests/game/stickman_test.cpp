// The stickman's rules one at a time, on the small arena: stats, choice of opponents, the
// carrier's defence, damage and death, pushes and getting up.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "game/slingshot/shootable_object.h"
#include "stickmen_fixture.h"

namespace stickmen_test {
namespace {

struct Stickmen : Arena {
  // Spawns the stickmen paused (the level not played), lets them start and register, then
  // plays: every rule below is then called by the test, not by the decision loop.
  std::vector<Humanoid*> Team(bool isFriend, int count, float z) {
    std::vector<Humanoid*> out;
    for (int i = 0; i < count; ++i) out.push_back(Spawn(isFriend, {2.0f * i - 5, 0, z}));
    return out;
  }
  void Settle() {
    hub->IsPlaying = false;
    Frames(1);
    hub->IsPlaying = true;
  }
  // Puts the stickman's root (and so its body) at `at` without any frame passing.
  static void Place(Humanoid* h, Vec3 at) { h->transform().SetPosition(at); }
};

TEST_F(Stickmen, HealthCountsTheOtherTeamAtCreation) {
  Build();
  auto friends = Team(true, 3, -4);
  Settle();
  EXPECT_FLOAT_EQ(friends[0]->currentHp, 100);  // no opponents yet
  auto opponents = Team(false, 3, 4);
  Settle();
  for (Humanoid* o : opponents) {
    EXPECT_FLOAT_EQ(o->currentHp, 130);  // 100 + 10 × 3 friends
    EXPECT_FLOAT_EQ(o->startHp, 130);
  }
  Humanoid* late = Spawn(true, {0, 0, -8});
  EXPECT_FLOAT_EQ(late->currentHp, 175);  // 100 + 25 × 3 opponents, itself not yet counted
}

TEST_F(Stickmen, HitPowerFollowsTheTeamSizesWithinItsClamp) {
  Build();
  auto friends = Team(true, 4, -4);
  auto opponents = Team(false, 2, 4);
  Settle();
  Humanoid* f = friends[0];
  // 10 + (8 × 2 − 6 × 4) = 2, clamped to 10; a weapon triples, a growth doubles.
  EXPECT_FLOAT_EQ(f->HitPower(), 10);
  f->IsHasWeapon = true;
  EXPECT_FLOAT_EQ(f->HitPower(), 30);
  f->IsBigSize = true;
  f->SizeMultCount = 1;
  EXPECT_FLOAT_EQ(f->HitPower(), 60);
  f->SizeMultCount = 2;
  EXPECT_FLOAT_EQ(f->ReanimationDistance(), 1.2f * 2 * 1.75f);  // a doctor grown twice: 4.2
  f->SizeMultCount = 1;

  // An outnumbered opponent: 5 friends, 1 opponent. 10 + (40 − 6) / 2 = 27.
  Spawn(true, {6, 0, -4});
  Settle();
  opponents[1]->SetDead();
  EXPECT_EQ(level->Opponents.size(), 1u);
  EXPECT_FLOAT_EQ(opponents[0]->HitPower(), 27);
  // The friends' side of the same roster: 10 + (8 − 30) is clamped to 10 as well.
  friends[1]->IsHasWeapon = false;
  EXPECT_FLOAT_EQ(friends[1]->HitPower(), 10);
}

TEST_F(Stickmen, TheBossHitsBetweenOnceAndTwiceItsHitPower) {
  Build();
  Humanoid* boss = Spawn(false, {0, 0, 5});
  boss->isBoss = true;
  Settle();
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 400; ++i) {
    const float v = boss->HitPower();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 10);
  EXPECT_LE(hi, 20);
  EXPECT_LT(lo, 10.5f);
  EXPECT_GT(hi, 19.5f);
}

TEST_F(Stickmen, ALyingFirstEntryIsFoundAndRefusedForTheFoodSpawner) {
  Build();
  Bake();
  auto friends = Team(true, 2, -4);
  Humanoid* opponent = Spawn(false, {0, 0, 4});
  Settle();
  Humanoid* lying = friends[0];
  lying->State = HumanoidState::Lying;
  Place(lying, {0, 0, 2});         // the nearest, but not ready to fight
  Place(friends[1], {0, 0, -10});  // ready, but farther than the first entry
  EXPECT_EQ(opponent->FindNearestNotFriendlyHumanoid(true), lying);

  opponent->RunForFight(lying);
  EXPECT_EQ(opponent->State, HumanoidState::RunningForFood);
  EXPECT_TRUE(opponent->actionRoutine.IsRunning());
  Frames(2);
  ASSERT_TRUE(opponent->ai->hasDestination());
  const Vec3 goal = opponent->ai->destination();
  EXPECT_NEAR(goal.x, foodSpawner->transform().position().x, 0.5f);
  EXPECT_NEAR(goal.z, foodSpawner->transform().position().z, 0.5f);

  // A ready friend nearer than the first entry wins.
  Place(friends[1], {0, 0, 3});
  EXPECT_EQ(opponent->FindNearestNotFriendlyHumanoid(true), friends[1]);
}

TEST_F(Stickmen, AStickmanWaitingAtTheSpawnerTurnsToTheFoodOnceItAppears) {
  Build();
  Bake();
  Humanoid* h = Spawn(true, {0, 0, -6});
  Settle();
  // No food, no target, no boss: nothing to do.
  h->RunForFood();
  EXPECT_EQ(h->State, HumanoidState::Idle);
  EXPECT_FALSE(h->actionRoutine.IsRunning());

  h->RunToFoodPos();
  EXPECT_EQ(h->State, HumanoidState::RunningForFood);
  Frames(10);
  ASSERT_TRUE(h->ai->hasDestination());
  EXPECT_NEAR(h->ai->destination().x, foodSpawner->transform().position().x, 0.5f);
  hub->IsPlaying = false;  // keep the decision loop out of it: the run itself must notice
  Food* food = SpawnFood({-8, 0.6f, 4});
  hub->IsPlaying = true;
  // The first tick starts the run to the food; the rest of that tick still steers for the
  // spawner, so the new goal is in from the next frame.
  Frames(2);
  EXPECT_EQ(h->State, HumanoidState::RunningForFood);
  EXPECT_NEAR(h->ai->destination().x, -8, 0.5f);
  EXPECT_NEAR(h->ai->destination().z, 4, 0.5f);
  EXPECT_FALSE(food->IsAttached);
}

TEST_F(Stickmen, EqualDistancesKeepTheEarlierEntry) {
  Build();
  auto friends = Team(true, 3, -4);
  Humanoid* opponent = Spawn(false, {0, 0, 4});
  Settle();
  Place(opponent, {0, 0, 0});
  Place(friends[0], {0, 0, -9});  // first entry, far
  Place(friends[1], {3, 0, 0});
  Place(friends[2], {-3, 0, 0});
  EXPECT_EQ(opponent->FindNearestNotFriendlyHumanoid(true), friends[1]);
  std::swap(level->Friends[1], level->Friends[2]);
  EXPECT_EQ(opponent->FindNearestNotFriendlyHumanoid(true), friends[2]);
}

// A friend carrying the food and an opponent at `gap` units.
struct Carrier : Stickmen {
  Humanoid* carrier = nullptr;
  Humanoid* opponent = nullptr;
  Food* food = nullptr;
  void Prepare() {
    Build();
    Bake();
    carrier = Spawn(true, {0, 0, 0});
    opponent = Spawn(false, {0, 0, 6});
    food = SpawnFood({0, 0.6f, 1.5f});
    Settle();
    carrier->hasFood = true;
    food->AttachToPoint(&carrier->gameObject(), carrier->placeForFoodTransform.get());
    carrier->State = HumanoidState::RunningWithFood;
    ASSERT_TRUE(carrier->CheckIfHasFood());
  }
};

TEST_F(Carrier, FightsAnOpponentCloserThanFourAndDropsTheFood) {
  struct Case {
    float gap;
    bool fights;
  };
  for (Case c : {Case{3.9f, true}, Case{4.0f, false}}) {
    SCOPED_TRACE(c.gap);
    Prepare();
    Place(carrier, {0, 0, 0});
    Place(opponent, {c.gap, 0, 0});
    ASSERT_FLOAT_EQ(carrier->DistanceTo(*opponent), c.gap);
    carrier->CheckIfOpponentIsTooClose();
    if (c.fights) {
      EXPECT_NE(carrier->State, HumanoidState::RunningWithFood);
      EXPECT_EQ(carrier->currentTarget.get(), opponent);
      EXPECT_FALSE(carrier->hasFood);
      EXPECT_FALSE(food->IsAttached);
    } else {
      EXPECT_EQ(carrier->State, HumanoidState::RunningWithFood);
      EXPECT_TRUE(carrier->hasFood);
      EXPECT_TRUE(food->IsAttached);
    }
    TearDown();
  }
}

TEST_F(Carrier, LeavesAnOpponentTakenOnByATeamMateUnlessFast) {
  Prepare();
  Humanoid* mate = Spawn(true, {-6, 0, 0});
  Settle();
  carrier->State = HumanoidState::RunningWithFood;
  Place(carrier, {0, 0, 0});
  Place(opponent, {1, 0, 0});
  mate->currentTarget = opponent;
  carrier->CheckIfOpponentIsTooClose();
  EXPECT_EQ(carrier->State, HumanoidState::RunningWithFood);
  carrier->IsSuperSpeed = true;
  carrier->CheckIfOpponentIsTooClose();
  EXPECT_EQ(carrier->currentTarget.get(), opponent);
  EXPECT_FALSE(carrier->hasFood);
}

TEST_F(Carrier, AHitMakesTheCarrierDropTheFoodAndRunForIt) {
  Prepare();
  EXPECT_EQ(carrier->AttachedFood.get(), food);  // the carrier names the item it holds
  carrier->HitWith(10);
  EXPECT_TRUE(carrier->IsAlive());
  EXPECT_FALSE(carrier->hasFood);
  EXPECT_FALSE(food->IsAttached);
  EXPECT_FALSE(carrier->AttachedFood);
  EXPECT_EQ(carrier->State, HumanoidState::RunningForFood);
}

TEST_F(Carrier, AnEscortKeepsItsDistanceFromATeamMatesFood) {
  Prepare();
  Humanoid* escort = Spawn(true, {-3, 0, -3});
  Settle();
  opponent->State = HumanoidState::Lying;  // no ready opponent to turn to
  escort->State = HumanoidState::RunningForFood;
  escort->ProcessAiBehavior();
  EXPECT_EQ(escort->State, HumanoidState::RunningForFood);
  EXPECT_FLOAT_EQ(escort->ai->stoppingDistance, 7.5f);
  EXPECT_TRUE(escort->actionRoutine.IsRunning());
}

TEST_F(Stickmen, FiveHitsOfTwentySevenKillAHundredAndThirty) {
  Build();
  auto friends = Team(true, 5, -4);
  Humanoid* opponent = Spawn(false, {0, 0, 4});
  Settle();
  Humanoid* victim = friends[0];
  victim->startHp = victim->currentHp = 130;
  Place(victim, {0, 0, 0});
  Place(opponent, {1.5f, 0, 0});
  Settle();  // one physics step: the bodies stand where they were put
  victim->State = HumanoidState::OnFight;
  opponent->State = HumanoidState::OnFight;
  opponent->currentTarget = victim;
  victim->currentTarget = opponent;
  for (int hit = 1; hit <= 4; ++hit) {
    opponent->HitTarget();
    EXPECT_TRUE(victim->IsAlive()) << "hit " << hit;
  }
  EXPECT_FLOAT_EQ(victim->currentHp, 130 - 4 * 27);
  opponent->HitTarget();
  EXPECT_FALSE(victim->IsAlive());
  EXPECT_EQ(victim->State, HumanoidState::Dead);
  EXPECT_EQ(level->Friends.size(), 4u);
  ASSERT_EQ(level->Dead.size(), 1u);
  EXPECT_EQ(level->Dead[0].get(), victim);
  // Knocked away from the killer standing level with it: along −x, and upwards.
  const Vec3 v = victim->shootableComponent->rigidbodies().front()->velocity();
  EXPECT_NEAR(v.x, -10, 1e-3);
  EXPECT_NEAR(v.y, 5, 1e-3);
  EXPECT_NEAR(v.z, 0, 1e-3);
}

TEST_F(Stickmen, ADeadOpponentCountsOnceAndDropsCoinsOnce) {
  Build();
  Team(true, 1, -4);
  Humanoid* opponent = Spawn(false, {0, 0, 4});
  Settle();
  opponent->HitWith(500);
  EXPECT_FALSE(opponent->canSpawnCoins);
  opponent->SetDeadAndCount();
  opponent->DieByOpponentHit();
  Frames(30);  // the per-frame update of a dead stickman asks again
  EXPECT_EQ(hub->DeadOpponents, 1);
  EXPECT_EQ(level->Dead.size(), 1u);
  EXPECT_TRUE(level->Opponents.empty());
  EXPECT_EQ(opponent->State, HumanoidState::Dead);
  EXPECT_FALSE(opponent->animator->enabled());
  // Cleaning takes the body out of the dead list first; that must not count it again.
  engine::Ref<Humanoid> body = opponent;
  Frames(60 * 31);
  EXPECT_FALSE(body);
  EXPECT_EQ(hub->DeadOpponents, 1);
  EXPECT_TRUE(level->Dead.empty());
}

TEST_F(Stickmen, AGrownStickmanIsPushedAtHalfTheVelocity) {
  Build();
  Humanoid* normal = Spawn(true, {-3, 0, 0});
  Humanoid* grown = Spawn(true, {3, 0, 0});
  Settle();
  grown->IsBigSize = true;
  grown->SizeMultCount = 1;
  const Vec3 v{4, 6, -2};
  normal->PushWithRagdoll(v, false, true);
  grown->PushWithRagdoll(v, false, true);
  for (auto [h, expected] : {std::pair{normal, v}, std::pair{grown, v * 0.5f}}) {
    EXPECT_EQ(h->State, HumanoidState::Fall);
    EXPECT_FALSE(h->ai->enabled());
    EXPECT_FALSE(h->isAiActive);
    ASSERT_EQ(h->shootableComponent->rigidbodies().size(), 11u);
    for (const auto& b : h->shootableComponent->rigidbodies()) {
      EXPECT_FALSE(b->isKinematic());
      EXPECT_EQ(b->velocity(), expected);
    }
  }
}

TEST_F(Stickmen, APushedBodyFallsLiesAndGetsUpOnTheFloor) {
  Build();
  Bake();
  Humanoid* h = Spawn(true, {0, 0, 0});
  Settle();
  hub->IsPlaying = false;  // nothing to run for afterwards
  h->PushWithRagdoll({3, 2, 0}, false, true);
  const int lay = FramesUntil([&] { return h->State == HumanoidState::Lying; }, 240);
  ASSERT_GT(lay, 0) << "the body never touched the floor";
  const int up = FramesUntil([&] { return h->State != HumanoidState::Lying; }, 240);
  ASSERT_GT(up, 0);
  EXPECT_TRUE(h->State == HumanoidState::GettingUp || h->State == HumanoidState::Idle);
  // Standing again: the ragdoll is kinematic and without collisions.
  for (const auto& c : h->shootableComponent->colliders()) EXPECT_FALSE(c->enabled());
  EXPECT_NEAR(h->transform().position().y, 0, 0.35f);
  // Each get-up adds the ragdoll's drag again, as the trajectory preview expects.
  EXPECT_FLOAT_EQ(h->Drag(), 2 * 11 * 0.05f);
}

TEST_F(Stickmen, ADeadBodyFallsAndLiesLikeABody) {
  Build();
  Humanoid* h = Spawn(true, {0, 0, 0});
  Settle();
  h->PushWithRagdoll({2, 1, 0}, false, true);
  h->HitWith(1000);
  Frames(60 * 3);
  for (const auto& ref : h->bones) {
    GameObject* bone = ref.get();
    if (!bone || !bone->GetComponent<engine::Rigidbody>() || bone == &h->gameObject()) continue;
    SCOPED_TRACE(bone->name());
    const Vec3 p = bone->transform().position();
    EXPECT_GT(p.y, -0.1f);  // on the floor, not through it
    EXPECT_LT(p.y, 0.6f);   // and lying
    // The joints hold: each bone is still where its parent bone ends.
    GameObject* parent = bone->parent();
    if (!parent || !parent->GetComponent<engine::Rigidbody>()) continue;
    const float rest = glm::length(bone->transform().localPosition());
    EXPECT_NEAR(glm::distance(p, parent->transform().position()), rest, 0.08f);
  }
}

TEST_F(Stickmen, ABodyOnABoxKeepsTryingToGetUpUntilItReachesTheFloor) {
  Build();
  GameObject* box = scene->CreateObject("Box");
  box->transform().SetPosition({0, 0.5f, 0});
  box->AddComponent<engine::BoxCollider>()->size = {3, 1, 3};
  Humanoid* h = Spawn(true, {0, 1.2f, 0});
  Settle();
  hub->IsPlaying = false;
  h->PushWithRagdoll({0, 0, 0}, false, true);
  Frames(120);  // come to rest on the box; the box is no floor, so nothing lays it down
  EXPECT_EQ(h->State, HumanoidState::Fall);
  h->GetUpDelayed();
  Frames(60 * 4);
  EXPECT_EQ(h->State, HumanoidState::Lying);
  EXPECT_TRUE(h->IsInvoking("GetUp"));
  box->SetTag(GameData::FloorTag);  // as if it had slid onto the floor
  const int up = FramesUntil([&] { return h->State != HumanoidState::Lying; }, 40);
  EXPECT_GT(up, 0);
  EXPECT_LE(up, 31);  // at the next attempt, 0.5 s at most
}

TEST_F(Stickmen, GetUpOnADeadStickmanOnlyResetsTheFightTrigger) {
  Build();
  Humanoid* h = Spawn(true, {0, 0, 0});
  Settle();
  h->SetDead();
  Frames(10);
  h->animator->SetTrigger("PlayFightAnim");
  const auto colliders = h->shootableComponent->colliders();
  h->GetUp();
  EXPECT_FALSE(h->animator->IsTriggerSet("PlayFightAnim"));
  EXPECT_EQ(h->State, HumanoidState::Dead);
  EXPECT_FALSE(h->IsInvoking("GetUp"));
  EXPECT_FALSE(h->IsInvoking("ClearHittedByList"));
  EXPECT_FALSE(h->animator->enabled());
  for (const auto& c : colliders) EXPECT_TRUE(c->enabled());
}

TEST_F(Stickmen, TheTemplateBuildsABodyOfElevenBonesWithTheHeadTagged) {
  Build();
  Humanoid* h = Spawn(false, {0, 0, 0});
  Settle();
  EXPECT_EQ(h->gameObject().tag(), GameData::OpponentTag);
  EXPECT_EQ(h->shootableComponent->rigidbodies().size(), 11u);
  EXPECT_EQ(h->shootableComponent->colliders().size(), 11u);
  int heads = 0, parts = 0;
  for (const auto& b : h->bones) {
    if (!b) continue;
    heads += b->CompareTag(GameData::HeadTag);
    parts += b->GetComponent<StickmanBodyPart>() != nullptr;
    EXPECT_NE(b.get(), h->placeForFoodTransform.get());
    EXPECT_NE(b.get(), h->placeForHatTransform.get());
  }
  EXPECT_EQ(heads, 1);
  EXPECT_EQ(parts, 12);                    // the bones and the root's own body
  EXPECT_FLOAT_EQ(h->Drag(), 11 * 0.05f);  // gathered once, counted at creation
}

float FlatGap(Vec3 a, Vec3 b) {
  a.y = b.y = 0;
  return glm::distance(a, b);
}

// A chaser asks for a new path only when its target has moved far enough to matter, but one that
// steps aside is still followed at once.
TEST_F(Stickmen, AChaserFollowsATargetThatStepsAside) {
  Build();
  Bake();
  Humanoid* chaser = Spawn(true, {0, 0, -10});
  Humanoid* target = Spawn(false, {0, 0, 10});
  Settle();
  hub->IsPlaying = false;  // no decisions of their own: only the chase moves anyone
  chaser->RunForFight(target);
  Frames(3);
  ASSERT_EQ(chaser->State, HumanoidState::RunningForFight);
  engine::NavMeshAgent* agent = chaser->ai.get();
  ASSERT_NE(agent, nullptr);
  EXPECT_LT(FlatGap(agent->destination(), target->transform().position()), 0.5f);
  Place(target, {6, 0, 10});
  Frames(2);
  EXPECT_LT(FlatGap(agent->destination(), target->transform().position()), 0.5f)
      << "the new place is asked for straight away";
}

}  // namespace
}  // namespace stickmen_test
