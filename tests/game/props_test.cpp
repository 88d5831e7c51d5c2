// Crates, brick walls and bombs on the small arena: what breaks them, how far a blast reaches,
// who a bomb kills, and a flyer breaking through.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game/content/arena_description.h"
#include "game/content/arena_template.h"
#include "game/content/prop_templates.h"
#include "game/presentation/animation_helper.h"
#include "game/props/bomb.h"
#include "game/props/box.h"
#include "game/props/brick.h"
#include "game/props/brick_wall.h"
#include "game/props/prop_removal.h"
#include "stickmen_fixture.h"

namespace stickmen_test {
namespace {

// A body the props can touch, with the answers a test sets.
struct FakeActor : engine::Component, PropActor {
  // The state that props ask about. With isFriend false, the actor is an opponent to a friendly
  // bomb carrier.
  bool flying = false, lying = false, boss = false, alive = true, isFriend = false;
  float power = 10;
  // Counts of the blast calls received, with the arguments of the last hurt, so that a test can
  // tell hurt from thrown.
  int hurts = 0, throws = 0;
  float hurtDamage = 0, hurtReact = 0;
  bool PropIsFlying() const override { return flying; }
  bool PropIsLying() const override { return lying; }
  bool PropIsBoss() const override { return boss; }
  bool PropIsAlive() const override { return alive; }
  bool PropIsFriend() const override { return isFriend; }
  float PropHitPower() override { return power; }
  void PropBlastHurt(float damage, float react) override {
    ++hurts;
    hurtDamage = damage;
    hurtReact = react;
  }
  void PropBlastThrow(const Vec3&) override { ++throws; }
  // Null means the actor has no bomb of its own to set off, so it cannot start a chain.
  Bomb* PropCarriedBomb() override { return nullptr; }
  void PropBombGone() override {}
  Vec3 PropPosition() const override { return transform().position(); }
  Vec3 PropRootBonePosition() const override { return transform().position(); }
};

struct Props : Arena {
  void SetUp() override {
    Build();
    // The templates are registered first, because linking looks among those the scene already has.
    RegisterPropTemplates(scene->templates());
    LinkPropTemplates(scene->templates(), *hub, nullptr);
  }
  Box* MakeBox(Vec3 at, bool blocked = false) {
    engine::Scene::ConstructionScope build(*scene);
    return BuildBox(*scene, &level->gameObject(), at, Vec3(1.2f), 0, blocked)->GetComponent<Box>();
  }
  // Width comes before yaw here, but after it in BuildBrickWall.
  BrickWall* MakeWall(Vec3 bottom, float width = 3, float yaw = 0) {
    engine::Scene::ConstructionScope build(*scene);
    return BuildBrickWall(*scene, &level->gameObject(), bottom, yaw, width, 1.5f)
        ->GetComponent<BrickWall>();
  }
  // Without a rigidbody the actor stays where it is put; a test that needs it to move adds one.
  FakeActor* MakeActor(Vec3 at) {
    engine::Scene::ConstructionScope build(*scene);
    GameObject* o = scene->CreateObject("Actor", &level->gameObject());
    o->transform().SetPosition(at);
    o->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    return o->AddComponent<FakeActor>();
  }
  // A bomb lying loose at `at`: no carrier, so every stickman caught counts as another team's.
  Bomb* LooseBomb(Vec3 at) {
    GameObject* o = scene->Instantiate(Humanoid::BombTemplateName, at);
    return o ? o->GetComponent<Bomb>() : nullptr;
  }
  Humanoid* Carrier(bool isFriend, Vec3 at) {
    Humanoid* h = Spawn(isFriend, at);
    if (h) h->AttachBomb();
    return h;
  }
};

TEST_F(Props, WhatBurstsACrate) {
  // For a lying body the limit is 17, and exactly 17 is enough. A flyer needs no such speed, a
  // standing stickman does not break the crate even at 30, and for the boss the crate's own flag
  // decides.
  struct Case {
    const char* what;
    bool flying, lying, boss, bossMayBreak;
    float speed;
    bool bursts;
  } cases[] = {
      {"a lying body just under the speed", false, true, false, true, 16.9f, false},
      {"a lying body at the speed", false, true, false, true, 17.0f, true},
      {"a flyer, however slow", true, false, false, true, 0.5f, true},
      {"a standing stickman running hard", false, false, false, true, 30, false},
      {"the boss walking", false, false, true, true, 0, true},
      {"the boss at a crate it may not break", false, false, true, false, 0, false},
  };
  float x = -15;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Box* box = MakeBox({x, 0.6f, 5});
    FakeActor* actor = MakeActor({x, 3, 5});
    x += 5;
    box->canBeDestoryedByBoss = c.bossMayBreak;
    actor->flying = c.flying;
    actor->lying = c.lying;
    actor->boss = c.boss;
    // Touched is called directly and no frame runs, so the swap between the whole and the crushed
    // crate has to happen within the call.
    box->Touched(*actor, c.speed, actor->gameObject());
    EXPECT_EQ(box->IsCrushed(), c.bursts);
    EXPECT_EQ(box->boxCrushed->activeSelf(), c.bursts);
    EXPECT_EQ(box->boxNormal->activeSelf(), !c.bursts);
  }
}

TEST_F(Props, ACrushedCrateThrowsItsPiecesOutAndTheyShrinkAway) {
  Box* box = MakeBox({0, 0.6f, 5});
  Frames(1);
  std::vector<engine::Rigidbody*> pieces;
  // Collected before the crush, as the crate and its lists are gone two frames later.
  for (const auto& p : box->childList) pieces.push_back(p.get());
  ASSERT_EQ(pieces.size(), 8u);
  box->Crush(nullptr);
  Frames(2);
  EXPECT_EQ(scene->Find("Box"), nullptr) << "the crate itself goes at once";
  for (engine::Rigidbody* p : pieces) {
    // The pieces must be handed over to the level, since children would go with the crate.
    EXPECT_EQ(p->gameObject().parent(), &level->gameObject());
    // Out from the centre: each piece moves away from where the crate stood.
    const Vec3 out = p->transform().position() - Vec3(0, 0.6f, 5);
    // Height is left out, so gravity cannot upset the comparison of directions.
    EXPECT_GT(glm::dot(glm::vec2(p->velocity().x, p->velocity().z), glm::vec2(out.x, out.z)), 0);
  }
  Frames(60 * 3);
  EXPECT_EQ(scene->Find("Piece"), nullptr) << "the pieces shrink away and are gone";
}

TEST_F(Props, ABlockedCrateKeepsItsPiecesWhileTheirCollidersGrowBack) {
  Box* box = MakeBox({0, 0.6f, 5}, true);
  Frames(1);
  ASSERT_EQ(box->childColliders.size(), 8u);
  for (const auto& c : box->childColliders) EXPECT_EQ(c->size, Vec3(0));
  // Copied now, because the crate is destroyed before the last checks.
  const Vec3 built = box->colliderSizes.front();
  engine::BoxCollider* first = box->childColliders.front().get();
  const Vec3 before = first->transform().position();
  box->Crush(nullptr);
  Frames(60);
  EXPECT_NE(scene->Find("BlockedBox"), nullptr) << "still regrowing";
  EXPECT_GT(first->size.x, 0);
  // The colliders grow back to half of their built size, not to the whole: after one second they
  // are between zero and that half, and after 135 frames they have reached it.
  EXPECT_LT(first->size.x, built.x * 0.5f);
  Frames(75);
  EXPECT_EQ(scene->Find("BlockedBox"), nullptr) << "removed once the regrowth is over";
  EXPECT_NEAR(first->size.x, built.x * 0.5f, 1e-4f);
  EXPECT_LT(glm::distance(first->transform().position(), before), 0.01f) << "the pieces stay";
}

TEST_F(Props, ABlastBurstsCratesWithinThreeQuartersOfItsRadius) {
  // The limit is 10 * 0.75 = 7.5 m, measured to the crate's centre: 7.4 is inside and 7.6 outside,
  // even though the far crate's nearest face is only 7.0 m away. Bomb and crates share one height,
  // so only x matters.
  Box* near = MakeBox({7.4f, 0.6f, 0});
  Box* far = MakeBox({-7.6f, 0.6f, 0});
  Frames(1);
  Bomb* bomb = LooseBomb({0, 0.6f, 0});
  ASSERT_NE(bomb, nullptr);
  ASSERT_FLOAT_EQ(bomb->explosionRadius, 10);
  bomb->Detonate();
  EXPECT_TRUE(near->IsCrushed());
  EXPECT_FALSE(far->IsCrushed()) << "caught by the sphere but too far for a crate";
}

TEST_F(Props, ABlastRuinsAWallWhoseBricksItReachesAndWhoseCentreIsNearEnough) {
  // Eight metres wide along x: the near end's bricks reach into the 10 m sphere either way.
  BrickWall* near = MakeWall({13.2f, 0, 0}, 8);
  // The walls' near ends lie at 13.2 - 4 = 9.2 m and 13.5 - 4 = 9.5 m, both within the blast, so
  // it is the distance to the centre that decides.
  BrickWall* far = MakeWall({-13.5f, 0, 0}, 8);
  Frames(1);
  Bomb* bomb = LooseBomb({0, 0, 0});
  bomb->Detonate();
  EXPECT_TRUE(near->isShrinkingCalled);
  EXPECT_FALSE(far->isShrinkingCalled);
  // A wall that is spared keeps all its bricks: the blast must not kick loose the single ones it
  // reaches.
  int kicked = 0;
  for (const auto& b : far->bricks) kicked += b->isKicked ? 1 : 0;
  EXPECT_EQ(kicked, 0);
}

TEST_F(Props, AWallRuinedTwiceInOneStepShrinksItsBricksOnce) {
  BrickWall* wall = MakeWall({0, 0, 6});
  Frames(1);
  ASSERT_GT(wall->bricks.size(), 20u);
  std::vector<Brick*> bricks;
  // The list belongs to the wall, which is gone two frames after the ruin, while the bricks live
  // on until they have shrunk.
  for (const auto& b : wall->bricks) bricks.push_back(b.get());
  FakeActor* boss = MakeActor({0, 1, 4});
  wall->RuinWall(&boss->gameObject());
  const Vec3 scale = bricks.front()->transform().localScale();
  // The second call comes before any frame has removed the wall, and it has to leave the shrink
  // already under way alone.
  wall->RuinWall(&boss->gameObject());
  EXPECT_TRUE(wall->isShrinkingCalled);
  for (Brick* b : bricks) {
    EXPECT_TRUE(b->isKicked);
    // A kinematic body ignores forces and gravity, so the bricks would hang in the air if this
    // were still set.
    EXPECT_FALSE(b->rigidbody->isKinematic());
    EXPECT_TRUE(b->GetComponent<AnimationHelper>()->IsAnimating());
  }
  Frames(2);
  EXPECT_EQ(scene->Find("BrickWall"), nullptr);
  // The bricks shrink on the first call's schedule: after its delay and length, all gone.
  Frames(60 * 4);
  EXPECT_EQ(scene->Find("Brick"), nullptr);
  (void)scale;
}

TEST_F(Props, OnlyAFlyerRuinsAWallThroughABrickAndAKickedBrickIgnoresContacts) {
  BrickWall* wall = MakeWall({0, 0, 6});
  Frames(1);
  Brick* brick = wall->bricks.front().get();
  FakeActor* actor = MakeActor({0, 0.5f, 5});
  // What a brick does with a touch, through its real contact: push the actor into it.
  actor->gameObject().AddComponent<engine::Rigidbody>()->SetVelocity({0, 0, 4});
  // Starts 0.6 m before the brick's centre; with the actor's 0.4 m radius and 4 m/s, contact comes
  // well within 20 frames.
  actor->transform().SetPosition(brick->transform().position() + Vec3(0, 0, -0.6f));
  Frames(20);
  EXPECT_FALSE(wall->isShrinkingCalled) << "a walker does not break a wall";
  actor->flying = true;
  actor->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 4});
  // Put back and pushed again, since the first run has moved the actor and changed its speed.
  actor->transform().SetPosition(brick->transform().position() + Vec3(0, 0, -0.6f));
  // Turns false when the wall is destroyed, which a raw pointer cannot show.
  const engine::Ref<BrickWall> standing = wall;
  Frames(20);
  EXPECT_FALSE(standing) << "a flyer does: the wall is gone, its bricks loose";
  EXPECT_TRUE(brick->isKicked);
}

TEST_F(Props, TheBossInABlastIsHurtButNotThrown) {
  FakeActor* boss = MakeActor({3, 0.5f, 0});
  boss->boss = true;
  FakeActor* other = MakeActor({-3, 0.5f, 0});
  FakeActor* dead = MakeActor({0, 0.5f, 3});
  dead->alive = false;
  // A friend carries the bomb, so the actors, with isFriend false, count as the other team.
  Humanoid* carrier = Carrier(true, {0, 0, 0});
  ASSERT_NE(carrier, nullptr);
  Frames(1);
  ASSERT_TRUE(carrier->IsHasBomb);
  carrier->CarriedBomb()->Detonate();
  EXPECT_EQ(boss->hurts, 1);
  EXPECT_EQ(boss->throws, 0);
  // The boss takes three times the carrier's hit power as damage and five times as reaction, in
  // place of the throw the others get.
  EXPECT_FLOAT_EQ(boss->hurtDamage, carrier->HitPower() * 3);
  EXPECT_FLOAT_EQ(boss->hurtReact, carrier->HitPower() * 5);
  EXPECT_EQ(other->throws, 1) << "the other team";
  EXPECT_EQ(dead->throws + dead->hurts, 0) << "the dead are left alone";
}

TEST_F(Props, ACarrierAlwaysDiesOfItsOwnBombAndItsTeamMatesAreUntouched) {
  Bake();
  Humanoid* carrier = Carrier(true, {0, 0, 0});
  Humanoid* mate = Spawn(true, {2, 0, 0});
  Humanoid* foe = Spawn(false, {-2, 0, 0});
  // At 14 m this one is beyond the 10 m radius and lives because of distance; the mate, only 2 m
  // away, lives because of its team.
  Humanoid* farFoe = Spawn(false, {0, 0, 14});
  Frames(2);
  ASSERT_TRUE(carrier->IsHasBomb);
  // An opponent's blow sets it off; the carrier takes no damage from the blow itself.
  carrier->HitWith(5);
  // No frame has run since the blow, so the blast and the deaths are settled inside HitWith; the
  // Dead state is checked only after some frames.
  EXPECT_FALSE(carrier->IsHasBomb);
  EXPECT_FALSE(carrier->IsAlive());
  EXPECT_FALSE(foe->IsAlive());
  EXPECT_TRUE(mate->IsAlive());
  EXPECT_FLOAT_EQ(mate->currentHp, mate->startHp);
  EXPECT_TRUE(farFoe->IsAlive());
  Frames(30);
  EXPECT_EQ(carrier->State, HumanoidState::Dead);
  EXPECT_EQ(foe->State, HumanoidState::Dead);
  EXPECT_EQ(scene->Find(Humanoid::BombTemplateName), nullptr) << "the bomb is gone";
  EXPECT_NE(scene->Find(kBombExplosionTemplate), nullptr) << "and its blast shows";
}

TEST_F(Props, ABombCarrierHitByAnOpponentSetsOffAChainThatEnds) {
  Bake();
  // A's blast throws B, whose bomb goes off and reaches A again: A's bomb is spent already.
  Humanoid* a = Carrier(true, {0, 0, 0});
  Humanoid* mate = Spawn(true, {-8, 0, 0});  // in A's blast, 13 m from B's
  Humanoid* b = Carrier(false, {5, 0, 0});
  // About 4.2 m from A, this one falls to A's blast, as B's spares its own team.
  Humanoid* nearB = Spawn(false, {3, 0, 3});
  // It is 13 m from A but 8 m from B, so its death shows that the second bomb went off.
  Humanoid* beyondA = Spawn(true, {13, 0, 0});  // only B's blast reaches it
  Frames(2);
  b->currentTarget = a;
  a->currentTarget = b;
  // The whole chain runs inside this call. A bomb has to count as spent before its blast spreads,
  // or A and B would set each other off without end.
  a->HitWith(b->HitPower());
  for (Humanoid* h : {a, b, nearB, beyondA}) EXPECT_FALSE(h->IsAlive()) << h->gameObject().name();
  EXPECT_TRUE(mate->IsAlive());
  EXPECT_FALSE(a->IsHasBomb);
  EXPECT_FALSE(b->IsHasBomb);
  Frames(30);
  EXPECT_EQ(scene->Find(Humanoid::BombTemplateName), nullptr);
}

TEST_F(Props, LaunchedFlyersCrushACrateAndRuinAWall) {
  Bake();
  // Both go from the scene once broken.
  const engine::Ref<Box> box = MakeBox({0, 0.6f, -4});
  const engine::Ref<BrickWall> wall = MakeWall({6, 0, -4}, 4);
  Frames(1);
  Humanoid* atBox = Spawn(true, {0, 0.9f, -9});
  Humanoid* atWall = Spawn(true, {6, 0.9f, -9});
  Frames(2);
  // At 16 m/s the 5 m to the crate and the wall take about a third of a second, well inside the 3
  // s allowed below.
  atBox->PushObject({0, 3, 16});
  atWall->PushObject({0, 3, 16});
  const int frames = FramesUntil([&] { return !box && !wall; }, 60 * 3);
  EXPECT_GT(frames, 0) << "crate standing " << bool(box) << ", wall standing " << bool(wall);
}

TEST_F(Props, BoxesAndWallsGoWhenTheLevelIsPlayedWithout) {
  MakeBox({4, 0.6f, 0});
  MakeBox({-4, 0.6f, 0}, true);
  MakeWall({0, 0, 6});
  Frames(1);
  // Blocked crates have to go too, and bricks must go along with their wall, with none left loose.
  RemoveBoxesAndBricks(*level);
  Frames(1);
  EXPECT_EQ(scene->Find("Box"), nullptr);
  EXPECT_EQ(scene->Find("BlockedBox"), nullptr);
  EXPECT_EQ(scene->Find("BrickWall"), nullptr);
  EXPECT_EQ(scene->Find("Brick"), nullptr);
}

TEST_F(Props, TheShippedArenasBuildTheirCratesAndWalls) {
  int crates = 0, blocked = 0, walls = 0;
  for (const auto& file : std::filesystem::directory_iterator(kAssets / "arenas")) {
    std::string error;
    const auto arena = LoadArenaDescription(file.path(), &error);
    ASSERT_TRUE(arena) << error;
    engine::Scene::ConstructionScope build(*scene);
    GameObject* root = game::BuildArena(*scene, *arena);
    // Compared with the description, so that a crate dropped or built twice shows up under its
    // arena's name.
    const auto boxes = root->GetComponentsInChildren<Box>(true);
    EXPECT_EQ(boxes.size(), arena->boxes.size()) << arena->name;
    EXPECT_EQ(root->GetComponentsInChildren<BrickWall>(true).size(), arena->brickWalls.size());
    crates += static_cast<int>(boxes.size());
    for (const Box* b : boxes) blocked += b->isBlocked ? 1 : 0;
    walls += static_cast<int>(arena->brickWalls.size());
  }
  // Lower bounds over all arenas together: without them an empty folder, or arenas with no props,
  // would pass the comparisons above unnoticed.
  EXPECT_GT(crates, 10);
  EXPECT_GT(blocked, 0);
  EXPECT_GT(walls, 3);
}

}  // namespace
}  // namespace stickmen_test
