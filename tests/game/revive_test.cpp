// Doctors, the return to life and the revive ball, on the small arena.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "game/content/revive_ball_template.h"
#include "game/slingshot/shootable_object.h"
#include "game/stickmen/resurrection_ball.h"
#include "game/stickmen/revive_all.h"
#include "game/stickmen/side_colors.h"
#include "game/themes/colors_manager.h"
#include "stickmen_fixture.h"

namespace stickmen_test {
namespace {

using engine::Vec4;

// Checks how a dead stickman is brought back, by a doctor, by a revive ball or by the reward that
// revives everyone, and that it then belongs to the player's team. Corpse puts a settled body into
// the level's Dead list; most tests then set a doctor's target by hand and call a single step of
// the revival, so no running or gesture has to be waited for. The last test lets the decision loop
// do it all. A revival is recorded on both sides, in the doctor's reanimatingTarget and in the
// body's IsOnReanimation and WhoIsReanimating, and the tests check that these agree.
const std::string kFriendDoctor = std::string(kFriendStickmanTemplate) + " Doctor";

struct Revive : Arena {
  // Build comes first because it makes the scene whose template store the ball templates go into.
  void SetUp() override {
    Build();
    RegisterReviveBallTemplates(scene->templates());
    Bake();
  }
  // A stickman killed where it stands and left to settle on whatever is under it.
  Humanoid* Corpse(bool isFriend, Vec3 at) {
    Humanoid* h = Spawn(isFriend, at);
    Frames(2);
    // Killed as a blow kills: the ragdoll takes over and drops.
    h->SetDeadAndCount();
    h->RagdollPush(Vec3(0, 0.5f, 0), false);
    // About 1.5 s at 60 frames a second for the ragdoll to settle, well short of the 30 s after
    // which a body is cleaned away.
    Frames(90);
    return h;
  }
  Humanoid* Doctor(Vec3 at) {
    GameObject* o = scene->Instantiate(kFriendDoctor, at);
    Frames(1);
    return o ? o->GetComponent<Humanoid>() : nullptr;
  }
  // Puts the doctor's body `d` metres from the corpse's along x, without any frame passing.
  static void PlaceAt(Humanoid* doctor, const Humanoid* corpse, float d) {
    // Distances are taken between skeleton roots, which need not lie at the object's origin. With
    // the doctor's origin at x = -8 and its root at -8.1 the offset is 0.1; for a corpse root at
    // 0.3 and d = 2 the origin goes to 2.4 and the root to 2.3, exactly 2 m away. Height and z are
    // matched too, so d is the whole distance.
    const Vec3 offset = doctor->transform().position() - doctor->RootSkeletonPosition();
    doctor->transform().SetPosition(corpse->RootSkeletonPosition() + Vec3(d, 0, 0) + offset);
  }
  static Vec4 BodyColor(const Humanoid* h) { return h->bodyRenderer->material->color(); }
  static bool Near(const Vec4& a, const Vec4& b) { return glm::length(a - b) < 1e-4f; }
};

TEST_F(Revive, AGrownDoctorFreezesTheBodyAt10_5AndStartsItsGestureAt2_1) {
  hub->IsPlaying = true;
  struct Case {
    float distance;
    bool frozen, gesture;
  };
  // Two pairs, one around each threshold: 10.6 and 10.4 around 10.5, 2.2 and 2.0 around 2.1. The
  // body freezes well before the gesture begins, so at 2.2 it is frozen but not yet being revived.
  for (const Case& c : {Case{10.6f, false, false}, Case{10.4f, true, false},
                        Case{2.2f, true, false}, Case{2.0f, true, true}}) {
    SCOPED_TRACE(c.distance);
    Humanoid* body = Corpse(false, {0, 0, 5});
    Humanoid* doctor = Doctor({-8, 0, -8});
    doctor->IsBigSize = true;
    doctor->SizeMultCount = 1;
    // The distances in the cases are written for this reach. If the growth rule changes, the test
    // stops here rather than failing in a confusing way below.
    ASSERT_FLOAT_EQ(doctor->ReanimationDistance(), 2.1f);
    doctor->currentTarget = body;
    PlaceAt(doctor, body, c.distance);
    doctor->CheckReanimaitonDistance();
    const auto& colliders = body->shootableComponent->colliders();
    // Frozen means that not one of the body's colliders is enabled; entries that are null are
    // passed over.
    const bool anyOn = std::any_of(colliders.begin(), colliders.end(),
                                   [](const auto& r) { return r && r->enabled(); });
    EXPECT_EQ(!anyOn, c.frozen);
    EXPECT_EQ(doctor->State == HumanoidState::Reanimating, c.gesture);
    EXPECT_EQ(body->IsOnReanimation, c.gesture);
    // Both go, and a frame passes, so the next case does not meet the body or doctor of this one.
    scene->Destroy(&body->gameObject());
    scene->Destroy(&doctor->gameObject());
    Frames(1);
  }
}

TEST_F(Revive, ADoctorOfThePlayersTeamBringsAnOpponentBackAsAFriend) {
  hub->IsPlaying = true;
  Humanoid* body = Corpse(false, {0, 0, 5});
  ASSERT_EQ(level->Dead.size(), 1u);
  Humanoid* doctor = Doctor({3, 0, 5});
  // Set by hand to skip the run and the gesture; ReanimationOver is the step that ends them.
  doctor->reanimatingTarget = body;
  doctor->ReanimationOver();
  EXPECT_TRUE(body->IsAlive());
  EXPECT_FLOAT_EQ(body->currentHp, body->startHp);
  EXPECT_TRUE(body->isFriend);
  EXPECT_EQ(body->gameObject().tag(), GameData::PlayerStickmanTag);
  EXPECT_TRUE(level->Dead.empty());
  // A change of side has to show in all the lists: in Friends, and no longer in Dead or Opponents.
  EXPECT_NE(std::find(level->Friends.begin(), level->Friends.end(), body), level->Friends.end());
  EXPECT_EQ(std::find(level->Opponents.begin(), level->Opponents.end(), body),
            level->Opponents.end());
  // 40 frames are about 0.67 s, so the colour has reached its final value.
  Frames(40);  // the 0.5 s fade
  EXPECT_TRUE(Near(BodyColor(body), SideColor(hub, true)));
  EXPECT_FALSE(doctor->reanimatingTarget);
}

TEST_F(Revive, TheRewardedReviveBringsBothTeamsDeadIntoThePlayersTeam) {
  Humanoid* a = Corpse(true, {-4, 0, 0});
  Humanoid* b = Corpse(false, {4, 0, 0});
  ASSERT_EQ(level->Dead.size(), 2u);
  // Returns how many were revived. The friend counts as well as the opponent, and both end on the
  // player's side.
  EXPECT_EQ(ReviveEveryDead(*level, hub), 2);
  for (Humanoid* h : {a, b}) {
    EXPECT_TRUE(h->IsAlive());
    EXPECT_TRUE(h->isFriend);
  }
  EXPECT_TRUE(level->Dead.empty());
  // Exactly two, so the friend who died is not listed a second time.
  EXPECT_EQ(level->Friends.size(), 2u);
  EXPECT_TRUE(level->Opponents.empty());
}

TEST_F(Revive, ABallRevivesWithinTenMetresAndNotAHairFarther) {
  // The limit itself is included: 10.0 revives, 10.01 does not.
  for (const auto& [offset, revives] : {std::pair{10.0f, true}, std::pair{10.01f, false}}) {
    SCOPED_TRACE(offset);
    Humanoid* body = Corpse(false, {0, 0, 0});
    // Measured from where the body came to rest, since the fall may have moved it from its spawn
    // point.
    const Vec3 at = body->RootSkeletonPosition() + Vec3(0, 0, offset);
    GameObject* o = scene->Instantiate(kReviveBallTemplate, at);
    auto* ball = o->GetComponent<ResurrectionBall>();
    EXPECT_EQ(ball->RessurectionStart(), revives ? 1 : 0);
    EXPECT_EQ(body->IsAlive(), revives);
    scene->Destroy(o);
    scene->Destroy(&body->gameObject());
    Frames(1);
    // In the 10.01 case the body is never revived, so its entry is removed here by hand after the
    // body is destroyed.
    level->Dead.clear();
  }
}

TEST_F(Revive, ABodyOnABoxIsNoDoctorsCandidateButABallRevivesIt) {
  GameObject* box = scene->CreateObject("Box");
  // 1.5 m high and centred at 0.75, the box stands on the ground with its top at 1.5, just under
  // the stickman spawned at 1.6.
  box->transform().SetPosition({6, 0.75f, 6});
  box->AddComponent<engine::BoxCollider>()->size = {4, 1.5f, 4};
  Humanoid* body = Corpse(false, {6, 1.6f, 6});
  ASSERT_FALSE(body->IsOnPlatform()) << "the body should rest on the box";
  Humanoid* doctor = Doctor({0, 0, 0});
  // The doctor's search leaves out a body that is not on the platform; the ball below has no such
  // condition.
  EXPECT_EQ(doctor->FindNearestReanimatableDead(), nullptr);
  GameObject* o = scene->Instantiate(kReviveBallTemplate, body->RootSkeletonPosition());
  EXPECT_EQ(o->GetComponent<ResurrectionBall>()->RessurectionStart(), 1);
  EXPECT_TRUE(body->IsAlive());
}

TEST_F(Revive, TheNearerOfTwoDoctorsTakesTheBodyOver) {
  Humanoid* body = Corpse(false, {0, 0, 5});
  // 11 m from where the body is spawned, against 4 m for the other doctor.
  Humanoid* far = Doctor({0, 0, -6});
  Humanoid* near = Doctor({0, 0, 1});
  far->reanimatingTarget = body;
  // The search is more than a query: finding a body claimed by a doctor farther away also clears
  // that doctor's claim.
  EXPECT_EQ(near->FindNearestReanimatableDead(), body);
  EXPECT_FALSE(far->reanimatingTarget);  // taken over
  near->reanimatingTarget = body;
  EXPECT_EQ(far->FindNearestReanimatableDead(), nullptr);  // the nearer one keeps it
}

TEST_F(Revive, ABodyUnderReanimationWhenItsTimeIsUpIsNotCleanedAway) {
  hub->IsPlaying = true;
  Humanoid* body = Corpse(false, {0, 0, 5});
  Humanoid* doctor = Doctor({1, 0, 5});
  doctor->currentTarget = body;
  doctor->StartReanimation();
  ASSERT_TRUE(body->IsOnReanimation);
  // Turns false once the body is destroyed, so the check below need not touch a raw pointer that
  // may be dangling.
  const engine::Ref<Humanoid> kept(body);
  // Removes the scheduled call, so the direct one below is the only cleaning that runs.
  body->CancelInvoke("DelayedDeathCleaning");
  body->DelayedDeathCleaning();  // the 30 s are up, the gesture still plays
  Frames(10);
  ASSERT_TRUE(kept) << "the body was cleaned away";
  EXPECT_NE(std::find(level->Dead.begin(), level->Dead.end(), body), level->Dead.end());
  // The call must leave nothing behind either: no new timer and no cleaning routine under way.
  EXPECT_FALSE(body->IsInvoking("DelayedDeathCleaning"));
  EXPECT_FALSE(body->deathCleaningRoutine.IsRunning());
}

TEST_F(Revive, ADoctorSentOnAnErrandReleasesItsBody) {
  hub->IsPlaying = true;
  Humanoid* body = Corpse(false, {0, 0, 5});
  Humanoid* doctor = Doctor({1, 0, 5});
  doctor->currentTarget = body;
  doctor->StartReanimation();
  // Has to undo both sides of the link, the body's two members and the doctor's one.
  doctor->ReleaseReanimatable();
  EXPECT_FALSE(body->IsOnReanimation);
  EXPECT_FALSE(body->WhoIsReanimating);
  EXPECT_FALSE(doctor->reanimatingTarget);
}

// The whole path through the decision loop: the doctor finds the dead opponent, runs, plays
// its gesture, and the revived stickman then goes for the food as a friend.
TEST_F(Revive, APlayersDoctorRevivesADeadOpponentWhoThenRunsForTheFoodAsAFriend) {
  hub->IsPlaying = true;
  // Nearly 18 m from the doctor, beyond both its reach and the distance at which a body freezes,
  // so it has to run.
  Humanoid* body = Corpse(false, {4, 0, 8});
  Doctor({-4, 0, -8});
  SpawnFood({-10, 0.5f, 0});
  // Up to 20 s. Either running state counts, as the revived stickman may already have picked up
  // the food.
  const int frames = FramesUntil(
      [&] {
        return body->IsAlive() && body->isFriend &&
               (body->State == HumanoidState::RunningForFood ||
                body->State == HumanoidState::RunningWithFood);
      },
      60 * 20);
  ASSERT_GT(frames, 0) << "state " << HumanoidStateName(body->State);
  EXPECT_EQ(body->gameObject().tag(), GameData::PlayerStickmanTag);
  EXPECT_EQ(body->gameObject().parent(), level->PlayersParent.get());
  // It does run: after a while it is nearer the food than where it got up.
  const Vec3 food = level->CurrentFood()->transform().position();
  // The food's position was read once, so progress is measured towards that fixed point even if
  // the food is carried off. In the next 2 s the stickman must get more than 2 m nearer.
  const float before = glm::length(body->RootSkeletonPosition() - food);
  Frames(120);
  EXPECT_LT(glm::length(body->RootSkeletonPosition() - food), before - 2);
}

}  // namespace
}  // namespace stickmen_test
