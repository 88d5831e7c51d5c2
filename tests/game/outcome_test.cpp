// The level's outcome on the stickmen: the winners' run home and celebration, the losers'
// mourning, the emoji and the colour fade.
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "stickmen_fixture.h"

namespace stickmen_test {
namespace {

using engine::Vec4;

struct Outcome : Arena {
  void SetUp() override {
    Build();
    // One plain emoji for each mood, so that the tests can find it.
    scene->templates().Add("Happy", [](engine::Scene& s) { return s.CreateObject("Happy"); });
    scene->templates().Add("Sad", [](engine::Scene& s) { return s.CreateObject("Sad"); });
    hub->happyEmojisList = {scene->templates().Find("Happy")};
    hub->sadEmojisList = {scene->templates().Find("Sad")};
    hub->emojiScaleMin = hub->emojiScaleMax = 1;
    Bake();
  }
  // A stickman standing idle, the level over.
  Humanoid* Standing(bool isFriend, Vec3 at) {
    Humanoid* h = Spawn(isFriend, at);
    Frames(2);
    hub->IsPlaying = false;
    return h;
  }
  static float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec3(a.x - b.x, 0, a.z - b.z));
  }
  Vec3 PlayerBase() const { return level->PlayerHomeBasePoint()->position(); }
};

TEST_F(Outcome, EachSideReactsToTheOutcomeAndNoneChangesNothing) {
  struct Case {
    WhoWin who;
    HumanoidState friendState, opponentState;
  };
  for (const Case& c :
       {Case{WhoWin::None, HumanoidState::Idle, HumanoidState::Idle},
        Case{WhoWin::Player, HumanoidState::RunningToPlateOnVictory, HumanoidState::Sad},
        Case{WhoWin::Opponent, HumanoidState::Sad, HumanoidState::RunningToPlateOnVictory}}) {
    SCOPED_TRACE(static_cast<int>(c.who));
    Humanoid* f = Standing(true, {-3, 0, 0});
    Humanoid* o = Standing(false, {3, 0, 0});
    ASSERT_EQ(f->State, HumanoidState::Idle);
    hub->WhoWin = c.who;
    f->CheckWhoWin();
    o->CheckWhoWin();
    EXPECT_EQ(f->State, c.friendState);
    EXPECT_EQ(o->State, c.opponentState);
    for (Humanoid* h : {f, o}) {
      // Mourners get their emoji at once; runners only once they have arrived.
      EXPECT_EQ(static_cast<bool>(h->currentEmoji), h->State == HumanoidState::Sad);
      scene->Destroy(&h->gameObject());
    }
    Frames(1);
  }
}

TEST_F(Outcome, AWinnerStopsEightMetresFromItsBase) {
  struct Case {
    float startDistance, stopAt, tolerance;
  };
  // Near the base it walks out to the point 8 m away and stops about a metre short of it (the
  // agent brakes to its 1 m stopping distance and settles within a stride); far away it stops
  // as soon as it is 8 m from the base.
  for (const Case& c : {Case{3, 8, 1.5f}, Case{20, 8, 0.6f}}) {
    SCOPED_TRACE(c.startDistance);
    Humanoid* f = Standing(true, PlayerBase() + Vec3(0, 0, c.startDistance));
    hub->WhoWin = WhoWin::Player;
    f->CheckWhoWin();
    ASSERT_EQ(f->State, HumanoidState::RunningToPlateOnVictory);
    ASSERT_GT(FramesUntil([&] { return f->State == HumanoidState::Happy; }, 60 * 10), 0);
    // Where it stands (the agent's spot; the hips sway a little about it).
    EXPECT_NEAR(Flat(f->transform().position(), PlayerBase()), c.stopAt, c.tolerance);
    EXPECT_TRUE(f->currentEmoji);
    EXPECT_EQ(f->currentEmoji->name(), "Happy");
    scene->Destroy(&f->gameObject());
    Frames(1);
  }
}

TEST_F(Outcome, AGrownStickmansEmojiFloatHigher) {
  Humanoid* small = Standing(true, {-3, 0, 0});
  Humanoid* big = Standing(true, {3, 0, 0});
  big->IsBigSize = true;
  hub->EmojiPosYModifier = 1.5f;
  small->SpawnEmoji(true);
  big->SpawnEmoji(true);
  const float hSmall =
      small->currentEmoji->transform().position().y - small->RootSkeletonPosition().y;
  const float hBig = big->currentEmoji->transform().position().y - big->RootSkeletonPosition().y;
  EXPECT_NEAR(hSmall, 1.5f, 1e-4f);
  EXPECT_NEAR(hBig, 1.5f * 1.75f, 1e-4f);
  // The emoji rides with its stickman.
  EXPECT_EQ(big->currentEmoji->parent(), &big->gameObject());
}

TEST_F(Outcome, EmojiKeepComingUntilStoppedAndOnlyOneAtATime) {
  Humanoid* h = Standing(false, {0, 0, 0});
  hub->emojiTimerMin = hub->emojiTimerMax = 1;
  h->StartEmojiSpawning(false);
  const engine::Ref<GameObject> first = h->currentEmoji;
  Frames(70);  // past the 1 s interval
  EXPECT_FALSE(first);
  ASSERT_TRUE(h->currentEmoji);
  h->StopEmojiSpawning();
  Frames(1);
  EXPECT_FALSE(h->currentEmoji);
  EXPECT_FALSE(h->emojiRoutine.IsRunning());
}

TEST_F(Outcome, ASecondColourChangeRestartsTheFadeFromWhereItIs) {
  Humanoid* h = Standing(true, {0, 0, 0});
  auto color = [&] { return h->bodyRenderer->material->color(); };
  const Vec4 a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 1, 1};
  h->SetColorTo(a);
  h->ChangeColorTo(b);
  Frames(15);  // a quarter of a second: half way
  const Vec4 mid = color();
  EXPECT_NEAR(mid.g, 0.5f, 0.05f);
  h->ChangeColorTo(c);
  Frames(1);
  // From the half-way colour, not from a or b.
  EXPECT_LT(glm::length(color() - mid), 0.1f);
  Frames(30);
  EXPECT_EQ(color(), c);
}

TEST_F(Outcome, AStickmanThatGetsUpAfterTheEndReactsThen) {
  Humanoid* f = Spawn(true, {0, 0, 5});
  Frames(2);
  f->PushWithRagdoll(Vec3(0, 2, 0), false, true);
  hub->WhoWin = WhoWin::Player;
  hub->IsPlaying = false;
  f->CheckWhoWin();  // lying: nothing yet
  EXPECT_NE(f->State, HumanoidState::RunningToPlateOnVictory);
  const int frames = FramesUntil(
      [&] {
        return f->State == HumanoidState::RunningToPlateOnVictory ||
               f->State == HumanoidState::Happy;
      },
      60 * 8);
  EXPECT_GT(frames, 0) << "state " << HumanoidStateName(f->State);
}

// The level controller's end of a level reaches every stickman on both sides.
struct OutcomeLevel : Arena {
  void Play(bool playerWins) {
    Build(/*withCore=*/true);
    scene->templates().Add("Sad", [](engine::Scene& s) { return s.CreateObject("Sad"); });
    hub->sadEmojisList = {scene->templates().Find("Sad")};
    hub->needFoodList = {5};
    hub->needFoodLevel = {0};
    Frames(30);
    ASSERT_TRUE(hub->IsPlaying);
    level = hub->LevelData();
    Humanoid* f = Spawn(true, {-2, 0, -4});
    Humanoid* o = Spawn(false, {2, 0, 4});
    Frames(5);
    if (playerWins) {
      core->LevelWin();
    } else {
      core->LevelLose();
    }
    Humanoid* winner = playerWins ? f : o;
    Humanoid* loser = playerWins ? o : f;
    EXPECT_EQ(winner->State, HumanoidState::RunningToPlateOnVictory);
    EXPECT_EQ(loser->State, HumanoidState::Sad);
    ASSERT_TRUE(loser->currentEmoji);
    EXPECT_EQ(loser->currentEmoji->name(), "Sad");
  }
};

TEST_F(OutcomeLevel, AWonLevelSendsTheFriendsHomeAndTheOpponentsMourn) {
  Play(true);
}

TEST_F(OutcomeLevel, ALostLevelSendsTheOpponentsHomeAndTheFriendsMourn) {
  Play(false);
}

}  // namespace
}  // namespace stickmen_test
