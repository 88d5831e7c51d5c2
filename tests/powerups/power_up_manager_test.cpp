// What the manager does to one stickman: growth, weapons, bombs and clones.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "game/props/bomb.h"
#include "powerups_fixture.h"

namespace powerups_test {
namespace {

// One growth multiplies the stickman's scale by this, unless the manager's GlobalSizeMult is
// changed.
constexpr float kG = 1.75f;

TEST_F(PowerUps, GrowingTwiceAppliesEveryFactorTwiceAndMovesTheFoodPointEachTime) {
  Humanoid* h = Started(true);
  ASSERT_NE(h, nullptr);
  // Read before the first growth, because SizeMult changes the stickman in place and the
  // expectations below are relative to these values.
  const float hp = h->startHp, speed = h->regularSpeed, fight = h->fightStoppingDistance;
  const float hand = h->handToHandFightDistance, getUp = h->radiusForOverlapSphereToGetUp;
  const float hit = h->HitPower();

  manager->SizeMult(*h);
  EXPECT_TRUE(h->IsBigSize);
  EXPECT_EQ(h->SizeMultCount, 1);
  EXPECT_FLOAT_EQ(h->transform().localScale().y, kG);
  EXPECT_EQ(h->placeForFoodTransform->transform().localPosition(), manager->sizeMultx2FoodPosition);
  // Hit power follows the number of growths, not the scale: 2 times after one and 3 times after
  // two, against 1.75 and 3.0625 for the size.
  EXPECT_FLOAT_EQ(h->HitPower(), 2 * hit) << "a grown stickman hits harder";

  manager->SizeMult(*h);
  EXPECT_EQ(h->SizeMultCount, 2);
  EXPECT_NEAR(h->transform().localScale().x, 3.0625f, 1e-4f);
  EXPECT_NEAR(h->transform().localScale().z, 3.0625f, 1e-4f);
  EXPECT_EQ(h->placeForFoodTransform->transform().localPosition(), manager->sizeMultx3FoodPosition);
  // These factors compound like the scale, and each is a multiple of kG: 2.45 = 1.4 * 1.75 for
  // health, 1.6625 = 0.95 * 1.75 for speed, 1.4 = 0.8 * 1.75 for the fight distances, 3.5 = 2 *
  // 1.75 for getting up and 1.4875 = 0.85 * 1.75 for the animator.
  EXPECT_NEAR(h->startHp, hp * 2.45f * 2.45f, 1e-2f);
  // Growing raises current health along with the maximum.
  EXPECT_NEAR(h->currentHp, h->startHp, 1e-2f);
  EXPECT_NEAR(h->regularSpeed, speed / (1.6625f * 1.6625f), 1e-4f);
  EXPECT_NEAR(h->fightStoppingDistance, fight * 1.4f * 1.4f, 1e-4f);
  EXPECT_NEAR(h->handToHandFightDistance, hand * 1.4f * 1.4f, 1e-4f);
  EXPECT_NEAR(h->radiusForOverlapSphereToGetUp, getUp * 3.5f * 3.5f, 1e-4f);
  EXPECT_NEAR(h->animator->speed, 1 / (1.4875f * 1.4875f), 1e-4f);
  EXPECT_FLOAT_EQ(h->HitPower(), 3 * hit);
  EXPECT_EQ(Buffs(*h), 2) << "each growth flashes";
  // No frame ran between the two growths, so both flashes started together and 1.6 s covers them
  // both.
  Frames(static_cast<int>(1.6 / kFrame));
  EXPECT_EQ(Buffs(*h), 0) << "the flash removes itself";
}

TEST_F(PowerUps, TheStickmenReadTheManagersGrowthFactor) {
  Humanoid* h = Started(true);
  // Set after the stickman was made, so a factor copied at its start would still give 1.75.
  manager->GlobalSizeMult = 1.5f;
  manager->SizeMult(*h);
  EXPECT_FLOAT_EQ(h->transform().localScale().y, 1.5f);
  EXPECT_FLOAT_EQ(h->GlobalSizeMult(), 1.5f);
}

TEST_F(PowerUps, AWeaponSitsInTheHandScaledForAGrownStickmanOnly) {
  struct Case {
    int growths;
    float scale;
  };
  // The weapon's local scale adds up per growth, 2 * 1.75 = 3.5, where the body's multiplies to
  // 3.0625; without growth it stays 1.
  for (const Case c : {Case{0, 1}, Case{1, 1.75f}, Case{2, 3.5f}}) {
    SCOPED_TRACE(c.growths);
    // Each stickman stands 4 further along x, since the earlier ones are not removed.
    Humanoid* h = Started(true, {static_cast<float>(c.growths) * 4, 0, 0});
    for (int i = 0; i < c.growths; ++i) manager->SizeMult(*h);
    // Read after the growths, so the factor 3 below is the weapon's alone.
    const float hit = h->HitPower();
    manager->SpawnWeapon(*h, manager->WeaponsForStickman[1]);
    EXPECT_TRUE(h->IsHasWeapon);
    ASSERT_EQ(h->placeForWeaponTransform->children().size(), 1u);
    const GameObject* weapon = h->placeForWeaponTransform->children().front();
    EXPECT_EQ(weapon->name(), kClubTemplate);
    EXPECT_EQ(weapon->transform().localPosition(), Vec3(0));
    EXPECT_NEAR(weapon->transform().localScale().x, c.scale, 1e-4f);
    EXPECT_FLOAT_EQ(h->HitPower(), 3 * hit);
  }
}

TEST_F(PowerUps, ABombIsCarriedOnTheBackAndFlashes) {
  Humanoid* h = Started(false);
  manager->GiveBomb(*h);
  EXPECT_TRUE(h->IsHasBomb);
  EXPECT_NE(h->CarriedBomb(), nullptr);
  EXPECT_EQ(Buffs(*h), 1);
}

TEST_F(PowerUps, ClonesJoinTheSourcesSideBesideItAndKeepItsGrowthWeaponAndBomb) {
  struct Case {
    const char* name;
    bool isFriend;
    bool grown;
  };
  for (const Case c : {Case{"friend", true, false}, Case{"opponent", false, false},
                       Case{"grown opponent", false, true}}) {
    SCOPED_TRACE(c.name);
    Humanoid* src = Started(c.isFriend, {0, 0, c.isFriend ? -4.0f : 4.0f});
    if (c.grown) manager->SizeMult(*src);
    manager->SpawnWeapon(*src, manager->WeaponsForStickman[0]);
    manager->GiveBomb(*src);
    src->TweakParentPosition();
    auto& team = c.isFriend ? level->Friends : level->Opponents;
    // Clone appends its copies, so those from index `before` on are the new ones; the other side's
    // size must not change.
    const std::size_t before = team.size();
    const std::size_t others = (c.isFriend ? level->Opponents : level->Friends).size();
    manager->Clone(*src, 3);
    Frames(1);
    ASSERT_EQ(team.size(), before + 3);
    EXPECT_EQ((c.isFriend ? level->Opponents : level->Friends).size(), others);
    for (std::size_t i = before; i < team.size(); ++i) {
      Humanoid* copy = team[i].get();
      ASSERT_NE(copy, nullptr);
      EXPECT_TRUE(copy->isClone);
      EXPECT_FALSE(copy->canHitOnFly);
      EXPECT_EQ(copy->isFriend, c.isFriend);
      EXPECT_EQ(copy->gameObject().tag(),
                c.isFriend ? GameData::PlayerStickmanTag : GameData::OpponentTag);
      EXPECT_EQ(copy->gameObject().parent(),
                c.isFriend ? level->PlayersParent.get() : level->OpponentsParent.get());
      const Vec3 d = copy->transform().position() - src->transform().position();
      // The random offset is bounded separately on x and z, so a copy may stand further off
      // diagonally.
      EXPECT_LE(std::abs(d.x), manager->ClonePostionRandomModificator + 1e-4f);
      EXPECT_LE(std::abs(d.z), manager->ClonePostionRandomModificator + 1e-4f);
      EXPECT_FLOAT_EQ(copy->transform().position().y, 0) << "on the ground";
      EXPECT_EQ(copy->transform().localScale(), src->transform().localScale());
      EXPECT_EQ(copy->SizeMultCount, src->SizeMultCount);
      // Taken over as it stands: a grown source passes on its raised health without a second
      // growth factor.
      EXPECT_FLOAT_EQ(copy->currentHp, src->currentHp);
      EXPECT_TRUE(copy->IsHasWeapon);
      EXPECT_EQ(copy->placeForWeaponTransform->children().size(), 1u);
      EXPECT_TRUE(copy->IsHasBomb);
      EXPECT_NE(copy->CarriedBomb(), nullptr);
      if (c.grown) {
        // A big stickman's copies are slowed and kept apart once more on top of its growth.
        EXPECT_NEAR(copy->regularSpeed, src->regularSpeed / kG, 1e-4f);
        // The source's distance, already grown, is multiplied by a further 1.75 * 1.25 = 2.1875.
        EXPECT_NEAR(copy->fightStoppingDistance, src->fightStoppingDistance * kG * 1.25f, 1e-4f);
      } else {
        EXPECT_FLOAT_EQ(copy->regularSpeed, src->regularSpeed);
      }
      // The source has flashed for its bomb, and for its growth if grown; the copy must show one
      // flash of its own and none of those.
      EXPECT_EQ(Buffs(*copy), 1);
    }
  }
}

TEST_F(PowerUps, NoClonesStillFlashOnceOnTheCatcher) {
  Humanoid* h = Started(true);
  const std::size_t before = level->Friends.size();
  manager->Clone(*h, 0);
  Frames(1);
  EXPECT_EQ(level->Friends.size(), before);
  EXPECT_EQ(Buffs(*h), 1);
}

TEST_F(PowerUps, TheFlashRisesFastAndFadesOutWithinItsTime) {
  Humanoid* h = Started(true);
  manager->PowerUpBuffVisual(*h);
  Frames(1);
  PowerUpBuff* buff = h->gameObject().GetComponentInChildren<PowerUpBuff>();
  ASSERT_NE(buff, nullptr);
  float peak = 0;
  // Sampled every frame, since a single reading could miss the peak.
  for (int i = 0; i < static_cast<int>(0.5 / kFrame); ++i) {
    Frames(1);
    peak = std::max(peak, buff->Intensity());
  }
  EXPECT_GT(peak, 0.9f * buff->lightMaxIntensity);
  // About 1.1 s in by now: the light has faded, but the component must still exist, as `buff` is
  // read once more. The growth test above expects removal by 1.6 s.
  Frames(static_cast<int>(0.6 / kFrame));
  EXPECT_LT(buff->Intensity(), 0.01f * buff->lightMaxIntensity);
}

}  // namespace
}  // namespace powerups_test
