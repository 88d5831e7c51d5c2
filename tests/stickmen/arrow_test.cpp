// The archer's arrow: it leaves the bow on the clip's hit, passes the archer's team mates, and
// deals the archer's HitPower to the opponent it reaches, once.
#include "game/stickmen/arrow.h"

#include <gtest/gtest.h>

#include "game/content/archer_templates.h"
#include "game/stickmen_fixture.h"

namespace stickmen_test {
namespace {

// Plays an archer's shot on the small arena and checks who loses health and when the arrow object
// disappears. The first test fires through the archer's own HitTarget, the second launches a bare
// arrow at nothing. Both stop the stickmen's AI first and then run frames, so the arrow is what is
// being measured.
struct Archery : Arena {
  void SetUp() override {
    Build();
    Bake();
  }
  Humanoid* Archer(Vec3 at) {
    engine::GameObject* o =
        scene->Instantiate(std::string(kFriendStickmanTemplate) + " Archer", at);
    // Null when the template is not found; the first test asserts on it before use.
    return o ? o->GetComponent<Humanoid>() : nullptr;
  }
};

TEST_F(Archery, TheArrowPassesAMateAndHurtsTheOpponentOnceByTheArchersHitPower) {
  Humanoid* archer = Archer({0, 0, -4});
  // Stands at z -1, on the straight line from the archer at -4 to the opponent at 3.
  Humanoid* mate = Spawn(true, {0, 0, -1});
  Humanoid* opponent = Spawn(false, {0, 0, 3});
  ASSERT_TRUE(archer && mate && opponent);
  ASSERT_TRUE(archer->IsHasBow);
  ASSERT_NE(archer->arrowPrefab, nullptr) << "the archer template carries its arrow";
  Frames(1);
  for (Humanoid* h : {archer, mate, opponent}) h->StopAiRoutine();
  const float mateHp = mate->currentHp;
  const float opponentHp = opponent->currentHp;
  // With the AI stopped, nothing else picks a fight, so the state and target are set by hand.
  archer->State = HumanoidState::OnFight;
  archer->currentTarget = opponent;
  archer->HitTarget();
  ASSERT_EQ(scene->FindObjectsOfType<Arrow>().size(), 1u);
  EXPECT_FLOAT_EQ(opponent->currentHp, opponentHp) << "nothing is dealt before the arrow lands";
  Frames(90);
  EXPECT_FLOAT_EQ(mate->currentHp, mateHp);
  EXPECT_FLOAT_EQ(opponent->currentHp, opponentHp - archer->HitPower());
  EXPECT_TRUE(scene->FindObjectsOfType<Arrow>().empty()) << "the arrow is gone once it has hit";
}

TEST_F(Archery, AnArrowThatMeetsNoOneIsGoneAfterItsLifetime) {
  Humanoid* archer = Archer({0, 0, -4});
  Humanoid* opponent = Spawn(false, {30, 0, 0});
  Frames(1);
  for (Humanoid* h : {archer, opponent}) h->StopAiRoutine();
  engine::GameObject* o = scene->Instantiate(kArrowTemplate, {0, 1, 0});
  Arrow* arrow = o->GetComponent<Arrow>();
  // Flies towards negative z while the opponent stands at x 30, so only the lifetime can remove
  // it.
  arrow->Launch({0, 1, -10}, true, 40);  // away from the opponent
  const float hp = opponent->currentHp;
  Frames(120);
  EXPECT_TRUE(scene->FindObjectsOfType<Arrow>().empty());
  EXPECT_FLOAT_EQ(opponent->currentHp, hp);
}

}  // namespace
}  // namespace stickmen_test
