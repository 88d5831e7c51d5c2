// What a power-up changes in a stickman, on the small arena: the carried bomb's size and what sets
// it off, the fight clips of a weapon and a bow, the archer's hunt, and a clone's start.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "game/content/level_parts.h"
#include "game/content/prop_templates.h"
#include "game/props/bomb.h"
#include "game/slingshot/slingshot.h"
#include "game/stickmen_fixture.h"

namespace stickmen_test {
namespace {

struct PowerUpEffects : Arena {
  void SetUp() override {
    Build();
    RegisterPropTemplates(scene->templates());
    LinkPropTemplates(scene->templates(), *hub, nullptr);
    Bake();
  }
  // Gives newly spawned stickmen their first frame with play switched off, so a test can arrange
  // them by hand before they act. IsPlaying is left true whatever it was before.
  void Settle() {
    hub->IsPlaying = false;
    Frames(1);
    hub->IsPlaying = true;
  }
  // Only the collider is filled in, which lets a test call CheckCollision directly without
  // bringing two bodies into contact.
  static engine::Collision Touching(engine::Collider* c) {
    engine::Collision hit;
    hit.collider = c;
    return hit;
  }
};

TEST_F(PowerUpEffects, AGrownCarriersBombGrowsWithIt) {
  struct Case {
    int growths;
    float scale;  // of the plain carrier's bomb
  };
  Humanoid* plain = Spawn(true, {-6, 0, 0});
  Settle();
  plain->AttachBomb();
  ASSERT_NE(plain->CarriedBomb(), nullptr);
  // The expected sizes are multiples of this measured bomb, so changing the bomb template's own
  // scale does not break the test.
  const Vec3 base = plain->CarriedBomb()->transform().localScale();
  for (const Case c : {Case{1, 1.75f}, Case{2, 3.5f}}) {
    Humanoid* h = Spawn(true, {2.0f * static_cast<float>(c.growths), 0, 0});
    Settle();
    // The growth is set by hand before AttachBomb, because the bomb's size is read right after
    // attaching. One growth gives 1.75 times the plain size and two give 3.5 times.
    h->IsBigSize = true;
    h->SizeMultCount = c.growths;
    h->AttachBomb();
    ASSERT_TRUE(h->IsHasBomb);
    Bomb* bomb = h->CarriedBomb();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->gameObject().parent(), h->placeForBombTransform.get());
    const Vec3 s = bomb->transform().localScale();
    EXPECT_NEAR(s.x, base.x * c.scale, 1e-4f) << c.growths << " growths";
    EXPECT_NEAR(s.y, base.y * c.scale, 1e-4f) << c.growths << " growths";
  }
}

TEST_F(PowerUpEffects, TheCarriedBombGoesOffOnEachOfItsWays) {
  enum class Way { TouchesAnOpponent, TouchesAHead, IsHit, StartsAFightClip };
  // Setting the bomb off kills the carrier, so each way needs three new stickmen.
  for (Way way : {Way::TouchesAnOpponent, Way::TouchesAHead, Way::IsHit, Way::StartsAFightClip}) {
    SCOPED_TRACE(static_cast<int>(way));
    Humanoid* carrier = Spawn(true, {0, 0, 0});
    Humanoid* opponent = Spawn(false, {0, 0, 1});
    Humanoid* mate = Spawn(true, {1, 0, 0});
    Settle();
    carrier->AttachBomb();
    ASSERT_TRUE(carrier->IsHasBomb);
    switch (way) {
      case Way::TouchesAnOpponent:
        carrier->CheckCollision(Touching(opponent->collider.get()), "");
        break;
      case Way::TouchesAHead: {
        // The head belongs to a team-mate, spawned with the same side flag as the carrier, so this
        // way does not depend on touching an opponent.
        GameObject* head = mate->gameObject().FindDescendant("Head");
        ASSERT_NE(head, nullptr);
        ASSERT_TRUE(head->CompareTag(GameData::HeadTag));
        carrier->CheckCollision(Touching(head->GetComponent<engine::Collider>()),
                                GameData::HeadTag);
        break;
      }
      case Way::IsHit:
        carrier->HitWith(1);
        break;
      case Way::StartsAFightClip:
        // RandomFightAnim is called directly with a target in place, so the clip's start sets off
        // the bomb without StartFight being involved.
        carrier->currentTarget = opponent;
        carrier->RandomFightAnim();
        break;
    }
    EXPECT_FALSE(carrier->IsHasBomb);
    EXPECT_FALSE(carrier->IsAlive()) << "the bomb kills its carrier";
    // The bomb flag and the carrier's life must change at once, but the bomb object is given 30
    // frames to go. The carrier is destroyed only after that, since it is still asked for its
    // bomb.
    Frames(30);
    EXPECT_EQ(carrier->CarriedBomb(), nullptr);
    // The next way spawns at the same three positions, so these are cleared and a frame is run
    // first.
    for (Humanoid* h : {carrier, opponent, mate}) scene->Destroy(&h->gameObject());
    Frames(1);
  }
}

TEST_F(PowerUpEffects, EachKindOfFighterStartsItsOwnClip) {
  struct Case {
    const char* name;
    bool weapon, bow;
    const char* trigger;
  };
  for (const Case c : {Case{"bare hands", false, false, "PlayFightAnim"},
                       Case{"weapon", true, false, "PlayFightWeaponAnim"},
                       Case{"bow", false, true, "ArrowShoot"}}) {
    SCOPED_TRACE(c.name);
    Humanoid* h = Spawn(true, {0, 0, 0});
    Humanoid* opponent = Spawn(false, {0, 0, 1.5f});
    Settle();
    // With both AI routines stopped, the state and triggers checked below come from StartFight and
    // not from a decision of the stickmen's own.
    h->StopAiRoutine();
    opponent->StopAiRoutine();
    h->IsHasWeapon = c.weapon;
    h->IsHasBow = c.bow;
    h->State = HumanoidState::RunningForFight;
    h->currentTarget = opponent;
    h->StartFight();
    EXPECT_EQ(h->State, HumanoidState::OnFight);
    EXPECT_TRUE(h->animator->IsTriggerSet(c.trigger));
    for (const char* other : {"PlayFightAnim", "PlayFightWeaponAnim", "ArrowShoot"}) {
      // Wrapping one side in std::string compares the text; two const char pointers would compare
      // addresses.
      if (std::string(other) != c.trigger) {
        EXPECT_FALSE(h->animator->IsTriggerSet(other)) << other;
      }
    }
    if (c.weapon) {
      // Any index from the minimum to the maximum, both included, is accepted, so the check holds
      // whichever weapon clip is chosen.
      const int i = h->animator->GetInteger(h->fightWeaponAnimIntKey);
      EXPECT_GE(i, h->fightWeaponAnimIndexMin);
      EXPECT_LE(i, h->fightWeaponAnimIndexMax);
    }
    // Weapon and bow clips move the body themselves.
    if (c.weapon || c.bow) {
      EXPECT_TRUE(h->animator->applyRootMotion);
    }
    if (c.bow) {
      EXPECT_EQ(h->ai->velocity(), Vec3(0)) << "an archer stands to shoot";
    }
    for (Humanoid* s : {h, opponent}) scene->Destroy(&s->gameObject());
    Frames(1);
  }
}

TEST_F(PowerUpEffects, AnArcherHuntsAnOpponentAndDefendsTheFoodLikeASpeedster) {
  Humanoid* archer = Spawn(true, {0, 0, -4});
  Humanoid* mate = Spawn(true, {-6, 0, 0});
  Humanoid* opponent = Spawn(false, {0, 0, 6});
  SpawnFood({0, 0.5f, 0});
  Settle();
  archer->IsHasBow = true;
  // The food is 4 units from the archer and the opponent 10, so picking the opponent cannot be a
  // matter of going to whatever is nearest.
  archer->RunForFood();
  EXPECT_EQ(archer->State, HumanoidState::RunningForFight) << "the food is not its errand";
  EXPECT_EQ(archer->currentTarget.get(), opponent);

  // A carrying archer takes on an opponent close by that a team-mate has already taken on.
  archer->StopAction();
  // RunForFood has already set this same opponent as the target. Without the reset, the check
  // after CheckIfOpponentIsTooClose would pass even if that call did nothing.
  archer->currentTarget.reset();
  archer->State = HumanoidState::RunningWithFood;
  // Both are moved by hand to stand 1 unit apart, and the mate is given the opponent as its
  // target, which sets up the contested case.
  archer->transform().SetPosition({0, 0, 0});
  opponent->transform().SetPosition({1, 0, 0});
  mate->currentTarget = opponent;
  archer->CheckIfOpponentIsTooClose();
  EXPECT_EQ(archer->currentTarget.get(), opponent);
  EXPECT_NE(archer->State, HumanoidState::RunningWithFood);
}

TEST_F(PowerUpEffects, ACloneStartsWhereItIsAndOthersWalkToTheSlingshot) {
  {
    // The block ends the construction scope before any stickman is spawned, so the slingshot is
    // built and assigned to the level by the time they start.
    engine::Scene::ConstructionScope build(*scene);
    GameObject* point = scene->CreateObject("PlayerSlingshot", &level->gameObject());
    point->transform().SetPosition({0, 0, -12});
    level->playerSlingshot = BuildSlingshot(*scene, point);
  }
  // Play is on before the spawns, unlike in Settle, because the choice made at the start of play
  // is what is tested here.
  hub->IsPlaying = true;
  Humanoid* plain = Spawn(true, {-3, 0, -6});
  // The two stand at mirrored x positions and the same z, so the clone flag is the difference that
  // matters between them.
  Humanoid* clone = Spawn(true, {3, 0, -6});
  clone->isClone = true;  // as the power-up makes it, before it starts
  Frames(2);
  EXPECT_EQ(plain->State, HumanoidState::RunToSlingshot);
  EXPECT_NE(clone->State, HumanoidState::RunToSlingshot);
  EXPECT_FALSE(clone->CanNotBeHitted()) << "a clone is in the fight at once";
}

}  // namespace
}  // namespace stickmen_test
