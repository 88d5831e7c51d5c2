// The boss stickman on a small boss arena: what a flyer's hit takes, the swing, the stomp, the
// death volume, its death winning the level, and the friends that go for it.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/content/boss_effects.h"
#include "game/content/boss_templates.h"
#include "game/level/boss_arena.h"
#include "level_flow_recorder.h"
#include "stickmen_fixture.h"

namespace stickmen_test {
namespace {

// Plays boss fights on the small fixture arena and checks damage, state changes, effects and the
// number of wins. StartBossLevel has to run first in a test, since boss and flow are null until
// then. After that a test takes one of two paths: it calls a rule such as CheckCollision,
// PushAttack or CheckTrigger directly on stickmen held still by Friend, or it runs frames and lets
// the game act by itself. The flow recorder sits in the same scene and counts the wins that the
// boss's death brings about.
struct BossLevel : Arena {
  Humanoid* boss = nullptr;
  test::LevelFlowRecorder* flow = nullptr;

  // The arena with the level's boss spawned at the food spawner, started and playing.
  void StartBossLevel() {
    Build();
    const auto bosses =
        RegisterBossTemplates(scene->templates(), kAssets / "animation", foodTemplate);
    ASSERT_EQ(bosses.size(), 2u);
    RegisterBossEffectTemplates(scene->templates());
    {
      engine::Scene::ConstructionScope build(*scene);
      flow = scene->CreateObject("Flow")->AddComponent<test::LevelFlowRecorder>();
    }
    for (const auto& name : bosses) hub->BossPrefabs.push_back(scene->templates().Find(name));
    hub->BossSwingParticle = scene->templates().Find(kBossSwingTrailTemplate);
    hub->BossJumpParticle = scene->templates().Find(kBossStompRingTemplate);
    // SetUpBossArena gets only the scene and the level, so the boss level flag and the chosen
    // template have to be on the level before the call.
    level->IsBossLevel = true;
    level->BossPrefab = hub->BossPrefabs.front();
    boss = SetUpBossArena(*scene, *level);
    ASSERT_NE(boss, nullptr);
    Bake();
    hub->IsPlaying = true;
    Frames(1);
  }
  // A friend standing at `at`, ready to fight, the level's rules then called by the test.
  Humanoid* Friend(Vec3 at) {
    // The stickman gets one frame first, and only then are its routine and action stopped. The
    // Idle state set here is therefore what the test's own call meets, not something the AI picked
    // meanwhile.
    Humanoid* f = Spawn(true, at);
    Frames(1);
    f->StopAiRoutine();
    f->StopAction();
    f->State = HumanoidState::Idle;
    return f;
  }
  // Null means either that no descendant has this name or that it carries no collider, so a caller
  // has to check the result before use.
  engine::Collider* BossPart(const char* name) const {
    GameObject* o = boss->gameObject().FindDescendant(name);
    return o ? o->GetComponent<engine::Collider>() : nullptr;
  }
  // Counts only direct children of the level whose name equals the template's exactly; each match
  // adds 1 to the sum as a bool.
  int EffectsNamed(const char* name) const {
    int n = 0;
    for (GameObject* c : level->gameObject().children()) n += c->name() == name;
    return n;
  }
};

TEST_F(BossLevel, TheBossStandsAtTheFoodSpawnerAndTheOpponentsSideIsOff) {
  StartBossLevel();
  EXPECT_EQ(level->Boss.get(), boss);
  EXPECT_TRUE(boss->isBoss);
  EXPECT_FALSE(boss->isFriend);
  const Vec3 p = boss->transform().position();
  EXPECT_NEAR(p.x, 12, 1e-3f);
  EXPECT_NEAR(p.z, 0, 1e-3f);
  EXPECT_TRUE(boss->gameObject().IsChildOf(&level->gameObject()));
  EXPECT_FALSE(foodSpawner->activeSelf());
  EXPECT_FALSE(level->opponentHomeBasePoint->gameObject().activeSelf());
  EXPECT_TRUE(level->playerHomeBasePoint->gameObject().activeSelf());
}

TEST_F(BossLevel, AFlyersHitTakesThreeOnTheBodyFourOnTheHeadTwiceThatForTheSuperHit) {
  StartBossLevel();
  // The four hits add up to 60 + 80 + 120 + 160 = 420, so with 10000 the boss outlives them all
  // and no death rule mixes into the measured damage.
  boss->startHp = boss->currentHp = 10000;
  struct Case {
    const char* part;
    bool superHit;
    float taken;
  };
  // A flyer whose HitPower is 20: 20 × 2 × 1.5 on the body, 20 × 2 × 2 on the head.
  for (const Case& c : {Case{"Spine", false, 60}, Case{"Head", false, 80}, Case{"Spine", true, 120},
                        Case{"Head", true, 160}}) {
    SCOPED_TRACE(std::string(c.part) + (c.superHit ? " super hit" : ""));
    Humanoid* flyer = Friend({10, 0, -3});
    // HitPower() is computed, so the field is moved by the difference instead of being set: a
    // result of 12 would add 8. The assert confirms that the result follows the field one for one.
    flyer->hitPower += 20 - flyer->HitPower();
    ASSERT_FLOAT_EQ(flyer->HitPower(), 20);
    flyer->State = HumanoidState::Fly;
    flyer->canHitOnFly = true;
    flyer->isSlowmoBoy = c.superHit;
    engine::Collision contact;
    contact.collider = BossPart(c.part);
    ASSERT_NE(contact.collider, nullptr);
    const float before = boss->currentHp;
    flyer->CheckCollision(contact, "");
    EXPECT_FLOAT_EQ(before - boss->currentHp, c.taken);
    EXPECT_EQ(boss->State, HumanoidState::OnStun);
    // The rest of the same flight does not hurt it.
    flyer->CheckCollision(contact, "");
    EXPECT_FLOAT_EQ(before - boss->currentHp, c.taken);
    // The reaction is ended by hand because only one frame passes before the next flyer hits. A
    // stun left over from this case would let the next OnStun check pass without proving anything.
    boss->HitReactOver();
    flyer->SetDead();  // the next flyer meets the same team sizes
  }
}

TEST_F(BossLevel, TheSwingThrowsAStickmanGrownOnceButNotOneGrownTwice) {
  StartBossLevel();
  for (int growths : {0, 1, 2}) {
    SCOPED_TRACE(growths);
    Humanoid* f = Friend({9, 0, 0});
    // Both size fields are set by hand and have to agree: 0 growths is not big, 1 and 2 are. Only
    // the count separates the last two cases, so the throw must depend on it and not on IsBigSize.
    f->SizeMultCount = growths;
    f->IsBigSize = growths > 0;
    boss->currentTarget = f;
    const float hp = f->currentHp;
    boss->BossSwingParticle();
    EXPECT_EQ(f->State == HumanoidState::Fall, growths <= 1);
    EXPECT_FLOAT_EQ(f->currentHp, hp) << "the swing itself deals no damage";
    f->SetDead();
  }
  // Three swings leave three trails, so the one that failed to throw the twice-grown stickman made
  // its effect as well.
  EXPECT_EQ(EffectsNamed(kBossSwingTrailTemplate), 3);
}

TEST_F(BossLevel, TheStompHurtsEveryPlayersStickmanWithinSixAndNeverABoss) {
  StartBossLevel();
  // Measured from the boss's place at (12, 0, 0), the three stand 3, 5.5 and 7.5 away, on both
  // sides of the radius of six and with some room should the boss move in the frames before the
  // stomp.
  Humanoid* near = Friend({9, 0, 0});
  Humanoid* edge = Friend({12, 0, 5.5f});
  Humanoid* far = Friend({12, 0, -7.5f});
  // About 2.8 away from the boss (2 along x and 2 along z), well inside the radius. Its health can
  // stay unchanged only because it is a boss, not because it is out of reach.
  GameObject* other = scene->Instantiate(*hub->BossPrefabs.back(), {14, 0, 2});
  Humanoid* otherBoss = other->GetComponent<Humanoid>();
  Frames(1);
  const float bossHp = boss->currentHp, otherHp = otherBoss->currentHp;
  const float nearHp = near->currentHp, edgeHp = edge->currentHp, farHp = far->currentHp;
  boss->PushAttack();
  EXPECT_LT(near->currentHp, nearHp);
  EXPECT_LT(edge->currentHp, edgeHp);
  EXPECT_EQ(near->State, HumanoidState::Fall);
  EXPECT_EQ(edge->State, HumanoidState::Fall);
  EXPECT_FLOAT_EQ(far->currentHp, farHp);
  EXPECT_NE(far->State, HumanoidState::Fall);
  EXPECT_FLOAT_EQ(boss->currentHp, bossHp);
  EXPECT_FLOAT_EQ(otherBoss->currentHp, otherHp);
  // One ring for the whole stomp, although two stickmen were hurt by it.
  EXPECT_EQ(EffectsNamed(kBossStompRingTemplate), 1);
}

TEST_F(BossLevel, ADeathVolumeKillsAStickmanButNotTheBoss) {
  StartBossLevel();
  engine::Collider* volume = nullptr;
  {
    engine::Scene::ConstructionScope build(*scene);
    GameObject* kill = scene->CreateObject("KillVolume", &level->gameObject());
    // The tag marks the volume as deadly. The checks below hand the collider straight to
    // CheckTrigger, so they don't wait for physics to report a contact.
    kill->SetTag(GameData::DeathTriggerTag);
    auto* box = kill->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    volume = box;
  }
  Humanoid* f = Friend({0, 0, -5});
  f->CheckTrigger(*volume);
  EXPECT_FALSE(f->IsAlive());
  boss->CheckTrigger(*volume);
  EXPECT_TRUE(boss->IsAlive());
  EXPECT_EQ(flow->wins, 0);
}

// However it dies, the boss ends the level with a win and lets go of the food on its back.
TEST_F(BossLevel, TheBossDeathWinsTheLevelAndHandsBackItsFood) {
  // Each pass builds a whole new arena and tears it down itself. The test framework calls TearDown
  // once more after the body, so TearDown has to bear being called twice.
  for (bool fallsOut : {false, true}) {
    SCOPED_TRACE(fallsOut ? "fell out of the arena" : "beaten");
    StartBossLevel();
    Food* food = boss->AttachedFood.get();
    ASSERT_NE(food, nullptr);
    EXPECT_TRUE(food->gameObject().IsChildOf(&boss->gameObject()));
    if (fallsOut) {
      // A fall is noticed only when a frame runs, hence the Frames(1) after the move, while
      // HitWith with all the remaining health kills within the call.
      boss->transform().SetPosition({12, -20, 0});
      Frames(1);
    } else {
      boss->HitWith(boss->currentHp);
    }
    EXPECT_FALSE(boss->IsAlive());
    EXPECT_EQ(flow->wins, 1);
    EXPECT_EQ(food->gameObject().parent(), &level->gameObject());
    EXPECT_FALSE(food->IsAttached);
    EXPECT_EQ(boss->AttachedFood.get(), nullptr);
    Frames(5);
    EXPECT_EQ(flow->wins, 1) << "a dead boss wins once";
    TearDown();
  }
}

TEST_F(BossLevel, AFriendLandingOnABossLevelRunsToTheBoss) {
  StartBossLevel();
  // Uses Spawn and not Friend, because here the AI must keep running: standing up and choosing the
  // boss are its own decisions.
  Humanoid* f = Spawn(true, {0, 0, -10});
  Frames(1);
  f->PushObject({1, 5, 4});
  ASSERT_EQ(f->State, HumanoidState::Fly);
  ASSERT_GT(FramesUntil([&] { return f->State == HumanoidState::Lying; }, 60 * 4), 0);
  // Up again, with no food on a boss level, it goes for the boss (which comes for it too).
  const int frames = FramesUntil(
      [&] {
        const bool fighting =
            f->State == HumanoidState::RunningForFight || f->State == HumanoidState::OnFight;
        // State and target have to hold in the same frame, as a fighting state alone could be
        // aimed at someone else. Both the run and the fight count, since the boss may close the
        // distance first.
        return fighting && f->currentTarget.get() == boss;
      },
      60 * 8);
  EXPECT_GT(frames, 0) << HumanoidStateName(f->State);
}

}  // namespace
}  // namespace stickmen_test
