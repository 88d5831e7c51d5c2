// The pickup: its kind, its look, when it can be caught and by whom.
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "powerups_fixture.h"

namespace powerups_test {
namespace {

void Appear(PowerUps& t) {
  t.Frames(static_cast<int>(1.1 / kFrame));
}

// A stickman standing on the spawn point while the pickup appears catches it through the
// trigger the moment the animation ends, not before.
TEST_F(PowerUps, APickupCanBeCaughtOnlyOnceItHasGrownOutOfALine) {
  // The stickman is on point 0, Pickup's default, before the pickup exists, so it is already
  // inside when the collider turns on and the catch needs no movement.
  Humanoid* h = Started(true, points[0]->transform().position());
  PowerUp* p = Pickup(PowerUpsType::SizeMult);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->powerUpVisuals.get(), nullptr);
  Frames(2);
  GameObject* part = p->powerUpVisuals->scaleShiftObject.back().get();
  const Vec3 early = part->transform().localScale();
  EXPECT_LT(early.x, 0.1f) << "it starts as a vertical line";
  EXPECT_GT(early.y, 2.5f);
  Frames(static_cast<int>(0.9 / kFrame));
  EXPECT_FALSE(p->colliderObject->activeSelf());
  EXPECT_FALSE(p->isTouched) << "no catch during the appear animation";
  EXPECT_EQ(h->SizeMultCount, 0);
  // CheckTouch is not called here, so the catch has to come from the physics trigger.
  const int frames = FramesUntil([&] { return h->SizeMultCount == 1; }, 20);
  EXPECT_GT(frames, 0) << "the trigger never caught the stickman standing in it";
  EXPECT_TRUE(p->isTouched);
}

TEST_F(PowerUps, TheFirstEligibleToucherCatchesItAndTheSpawnPointIsFreeAtOnce) {
  PowerUp* p = Pickup(PowerUpsType::SizeMult);
  Appear(*this);
  Humanoid* boss = Started(false, {1, 0, 0});
  boss->isBoss = true;
  Humanoid* dead = Started(false, {2, 0, 0});
  dead->currentHp = 0;
  Humanoid* opponent = Started(false, {3, 0, 0});
  Humanoid* friendly = Started(true, {4, 0, 0});
  // Pickup took point 0 off the free list, leaving three free and one busy; the catch must bring
  // that back to four and none.
  ASSERT_EQ(spawner->BusySpawnPoints.size(), 1u);

  // The ineligible ones go first: once somebody has caught the pickup, further contacts are
  // ignored and their refusal would prove nothing.
  p->CheckTouch(*boss->collider);
  p->CheckTouch(*dead->collider);
  EXPECT_FALSE(p->isTouched) << "neither the boss nor the dead catch pickups";
  // A bone's collider counts for the stickman it belongs to.
  auto* bone = opponent->rootSkeletonTransform->GetComponent<engine::Collider>();
  ASSERT_NE(bone, nullptr);
  p->CheckTouch(*bone);
  p->CheckTouch(*friendly->collider);
  EXPECT_TRUE(p->isTouched);
  EXPECT_EQ(opponent->SizeMultCount, 1) << "either side catches pickups";
  EXPECT_EQ(friendly->SizeMultCount, 0) << "only the first contact takes effect";
  EXPECT_FALSE(boss->IsBigSize);
  EXPECT_TRUE(spawner->BusySpawnPoints.empty());
  EXPECT_EQ(spawner->SpawnPoints.size(), 4u);
  ASSERT_EQ(spawner->caughtPowerUps.size(), 1u);

  // The pickup is destroyed during the frames below, so p must not be used after them. The Ref can
  // still be asked: it holds at 0.5 s after the catch and is empty by 1.1 s.
  engine::Ref<GameObject> pickup = &p->gameObject();
  Frames(static_cast<int>(0.5 / kFrame));
  EXPECT_TRUE(pickup) << "it sinks away first";
  Frames(static_cast<int>(0.6 / kFrame));
  EXPECT_FALSE(pickup);
}

TEST_F(PowerUps, AStickmanIsPassedOverForWhatItCannotTakeMore) {
  enum class Has { Nothing, GrownTwice, Weapon, Bomb };
  struct Case {
    PowerUpsType kind;
    Has has;
    bool caught;
  };
  // A kind is refused only at its own limit: two growths block a third, and a weapon or bomb in
  // hand blocks another of the same kind but not the other one.
  const Case cases[] = {
      {PowerUpsType::SizeMult, Has::GrownTwice, false},
      {PowerUpsType::SizeMult, Has::Weapon, true},
      {PowerUpsType::Clones, Has::GrownTwice, true},
      {PowerUpsType::Weapon, Has::GrownTwice, true},
      {PowerUpsType::Bomb, Has::GrownTwice, true},
      {PowerUpsType::Weapon, Has::Weapon, false},
      {PowerUpsType::Weapon, Has::Bomb, true},
      {PowerUpsType::Bomb, Has::Bomb, false},
      {PowerUpsType::Bomb, Has::Weapon, true},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.kind)) + " case " + std::to_string(i));
    PowerUp* p = Pickup(c.kind, i % 4);
    ASSERT_NE(p, nullptr);
    Appear(*this);
    Humanoid* h = Started(true, {static_cast<float>(i) * 2 - 8, 0, 0});
    if (c.has == Has::GrownTwice) {
      manager->SizeMult(*h);
      manager->SizeMult(*h);
    }
    if (c.has == Has::Weapon) manager->SpawnWeapon(*h, manager->WeaponsForStickman[0]);
    if (c.has == Has::Bomb) manager->GiveBomb(*h);
    p->CheckTouch(*h->collider);
    EXPECT_EQ(p->isTouched, c.caught);
    // A catch frees the spawn point by itself, a refusal does not. Case 0 is refused on point 0
    // and case 4 needs that point again (4 % 4 = 0).
    if (!c.caught) spawner->PowerUpUsed(&p->gameObject());
    ++i;
  }
}

TEST_F(PowerUps, AClonesPickupShowsItsCountAndGivesThatManyCopies) {
  // Equal bounds leave one possible count. They are set before Pickup because the label is checked
  // as soon as it returns.
  spawner->clonesAmountMin = spawner->clonesAmountMax = 5;
  PowerUp* p = Pickup(PowerUpsType::Clones);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->cloneAmount, 5);
  ASSERT_NE(p->powerUpVisuals->text.get(), nullptr);
  EXPECT_EQ(p->powerUpVisuals->text->text, "+5");
  Appear(*this);
  Humanoid* h = Started(true);
  // Taken after the catcher has joined Friends, so the difference is the copies alone.
  const std::size_t before = level->Friends.size();
  p->CheckTouch(*h->collider);
  Frames(1);
  EXPECT_EQ(level->Friends.size(), before + 5);
}

TEST_F(PowerUps, EachKindShowsItsOwnLookAndAWeaponPickupGivesTheWeaponItShows) {
  std::set<std::string> looks;
  for (PowerUpsType kind :
       {PowerUpsType::SizeMult, PowerUpsType::Clones, PowerUpsType::Bomb, PowerUpsType::Weapon}) {
    PowerUp* p = Pickup(kind);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->powerUpVisuals.get(), nullptr) << ToString(kind);
    EXPECT_EQ(p->powerUpVisuals->gameObject().parent(), &p->gameObject());
    looks.insert(p->powerUpVisuals->gameObject().name());
    if (kind == PowerUpsType::Weapon) {
      // One index reads both the weapons given and the models shown, so the two lists must keep
      // the same order.
      const auto i = static_cast<std::size_t>(p->weaponIndex);
      EXPECT_EQ(p->weapon, manager->WeaponsForStickman.at(i));
      EXPECT_EQ(p->powerUpVisuals->gameObject().name(), manager->WeaponsDemonstration.at(i)->name);
      Appear(*this);
      Humanoid* h = Started(true);
      p->CheckTouch(*h->collider);
      ASSERT_EQ(h->placeForWeaponTransform->children().size(), 1u);
      EXPECT_EQ(h->placeForWeaponTransform->children().front()->name(), p->weapon->name);
    }
    spawner->PowerUpUsed(&p->gameObject());
  }
  // Two kinds sharing a look would collapse into one entry and leave three.
  EXPECT_EQ(looks.size(), 4u);
}

}  // namespace
}  // namespace powerups_test
