// The shot preview's look: the pooled dots and their pop-ins, the landing mark's life, the aim
// ring's charge, and the level's end in the middle of an aim.
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "game/content/trajectory_templates.h"
#include "game/presentation/pop_up_on_init.h"
#include "game/slingshot/game_input.h"
#include "game/slingshot/slingshot.h"
#include "game/slingshot/trajectory_mark_super_hit_gain.h"
#include "game/slingshot/trajectory_prediction.h"
#include "small_level.h"
#include "stickmen_fixture.h"

using namespace game;
using engine::GameObject;
using engine::Vec3;

namespace {

// Serves both as the tolerance for a full-sized mark and as the limit below which a dot counts as
// still waiting at zero.
constexpr float kScaleEps = 1e-4f;

// Returns -1 when there is no renderer or material, a value no real alpha takes.
float Alpha(const GameObject& dot) {
  const auto* r = dot.GetComponent<engine::MeshRenderer>();
  return r && r->material ? r->material->color().a : -1;
}

struct ShotPreview : test::SmallLevel {
  ObjectTrajectoryPrediction* preview = nullptr;

  // The base set-up must come first because it provides the scene and level used here. Templates
  // are registered before the preview exists, so its dots and mark can be made from them by name.
  void SetUp() override {
    SmallLevel::SetUp();
    RegisterTrajectoryTemplates(scene->templates());
    engine::Scene::ConstructionScope build(*scene);
    level->Floor = AddFloor({0, -0.5f, 0}, {80, 1, 80});
    preview = scene->CreateObject("Preview")->AddComponent<ObjectTrajectoryPrediction>();
    SetUpTrajectoryLook(*preview);
  }
  // One physics step of the player's pull, with an arc as long as `force` makes it.
  void Pull(float force, int frames = 1) {
    // The arc is updated before the frame runs, so the drawing in that frame works on the current
    // points. Direction and finger distance stay fixed, which leaves force as the one thing that
    // changes the arc's length between calls.
    for (int i = 0; i < frames; ++i) {
      preview->UpdateTrajectory({0, 1, 0}, glm::normalize(Vec3(0, 1, 1)), force, 0, 0.5f, true);
      Frames(1);
    }
  }
  // at() throws on an index past the pool, so a wrong count fails the test instead of reading
  // stray memory.
  GameObject* Dot(std::size_t i) const { return preview->trajectoryPointsPool.at(i).get(); }
  int ActiveDots() const {
    int n = 0;
    // An empty pool entry counts as hidden; the bool adds 0 or 1.
    for (const auto& d : preview->trajectoryPointsPool) n += d && d->activeSelf();
    return n;
  }
};

TEST_F(ShotPreview, DotsPopInOneAfterTheOtherAndTheMarkWithTheLast) {
  preview->DrawTrajectory();
  Pull(10);
  const std::size_t count = preview->points.size();
  // The checks below need dots still waiting after half a second of pop-ins, so a very short arc
  // would prove nothing.
  ASSERT_GT(count, 10u);
  ASSERT_EQ(preview->trajectoryPointsPool.size(), count);
  EXPECT_EQ(preview->currentMaxPointActivatedCount, static_cast<int>(count));
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(Dot(i)->name(), "TrajectoryPoint_" + std::to_string(i));
    EXPECT_EQ(Dot(i)->parent(), &preview->gameObject());
    EXPECT_TRUE(Dot(i)->activeSelf());
  }
  GameObject* mark = preview->CurrentTrajectoryMark.get();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->parent(), &level->gameObject());  // a reload takes it away
  EXPECT_EQ(mark->transform().position(), preview->lastPointPosNotLerped);

  // One pop-in per 0.05 s of physics time, however often the placement runs.
  const std::int64_t stepsBefore = scene->time().fixedStepCount;
  // At 60 frames a second, 29 frames are about 0.48 s, and at 0.05 s a dot that gives nine or ten
  // pop-ins. The tolerance of just over one covers where in the interval the count began. The
  // elapsed time is taken from the step counter, so the check holds whatever number of physics
  // steps the frames made.
  Pull(10, 29);
  const float elapsed =
      static_cast<float>(scene->time().fixedStepCount - stepsBefore) * scene->time().fixedDeltaTime;
  EXPECT_NEAR(preview->activatedPointsCount, elapsed / preview->intervalOnActivation, 1.01f);
  const int popped = preview->activatedPointsCount;
  // Keeps popped + 1 inside the pool and short of the end, where the mark would start to show.
  ASSERT_LT(popped + 2, static_cast<int>(count));
  EXPECT_GT(Dot(0)->transform().localScale().x, kScaleEps);           // popped a while ago
  EXPECT_LT(Dot(popped + 1)->transform().localScale().x, kScaleEps);  // waits at zero
  EXPECT_FALSE(preview->isMarkShowed);
  EXPECT_LT(mark->transform().localScale().x, kScaleEps);

  // The arc's start fades in as the dots march; each of the two has its own material.
  const float phase = preview->pointsLerpModifier;
  Pull(10);
  EXPECT_NE(Dot(0)->GetComponent<engine::MeshRenderer>()->material,
            Dot(1)->GetComponent<engine::MeshRenderer>()->material);
  // The first two dots share one fade half a step apart, and from the third on the dots are
  // opaque. With a shared material, both would show the same alpha and the difference would be 0.
  EXPECT_NEAR(Alpha(*Dot(1)) - Alpha(*Dot(0)), 0.5f, 1e-4f);
  EXPECT_NE(preview->pointsLerpModifier, phase);
  EXPECT_FLOAT_EQ(Alpha(*Dot(2)), 1);

  // The mark pops in with the last dots and reaches its full size.
  for (int i = 0; i < 120 && !preview->isMarkShowed; ++i) Pull(10);
  ASSERT_TRUE(preview->isMarkShowed);
  // One less than count is allowed because the mark may start together with the last dot, before
  // that dot is counted.
  EXPECT_GE(preview->activatedPointsCount, static_cast<int>(count) - 1);
  Pull(10, 30);
  EXPECT_NEAR(mark->transform().localScale().x, 1, kScaleEps);
  EXPECT_EQ(preview->CurrentTrajectoryMark.get(), mark);
}

// Calls GetPositions directly, without drawing, so pointsLerpModifier moves only when the test
// sets it.
TEST_F(ShotPreview, EachDotMarchesAlongItsOwnIntervalOfTheArc) {
  const Vec3 start(0, 1, 0), aim = glm::normalize(Vec3(0, 1, 1));
  preview->pointsLerpModifier = 0;
  const auto still = preview->GetPositions(start, aim, 10, 0, 0.5f);
  // Copied now because GetPositions writes the landing point into the preview, and the next call
  // will overwrite it.
  const Vec3 landing = preview->lastPointPosNotLerped;
  preview->pointsLerpModifier = 0.5f;
  const auto half = preview->GetPositions(start, aim, 10, 0, 0.5f);
  ASSERT_EQ(still.size(), half.size());
  ASSERT_GT(still.size(), 5u);
  EXPECT_EQ(still.front(), start);
  // Half way between a dot's rest place and the next one's, so the row slides a whole gap per
  // cycle and looks continuous when it jumps back.
  for (std::size_t i = 0; i + 1 < still.size(); ++i) {
    // Distances are straight lines between points of a curve whose speed changes, so half the time
    // is not exactly half the gap; 5% of the gap allows for that. The loop stops one short since
    // the last dot has no next one.
    const float gap = glm::distance(still[i], still[i + 1]);
    EXPECT_NEAR(glm::distance(still[i], half[i]), gap / 2, gap * 0.05f) << "dot " << i;
  }
  // The landing point does not march.
  EXPECT_EQ(preview->lastPointPosNotLerped, landing);
}

TEST_F(ShotPreview, AnArcAskedForAgainMatchesAFreshOneWhateverChangedBetween) {
  const Vec3 start(0, 1, 0), aim = glm::normalize(Vec3(0, 1, 1));
  // Compares the long-lived preview, which may reuse earlier work, with a new one given the same
  // settings. The fresh component starts with default values, so any further tunable that shapes
  // the arc must be copied here too. Besides the returned points, the landing point and the dot
  // count are compared, because GetPositions also leaves those in the preview.
  auto expectSame = [&](float force, float drag, float finger, const char* what) {
    SCOPED_TRACE(what);
    // A preview that has never traced anything gives the arc as it should be.
    auto* fresh = scene->CreateObject("Fresh")->AddComponent<ObjectTrajectoryPrediction>();
    fresh->pointsLerpModifier = preview->pointsLerpModifier;
    fresh->pointInterval = preview->pointInterval;
    fresh->trajectoryMarkYModifier = preview->trajectoryMarkYModifier;
    const auto got = preview->GetPositions(start, aim, force, drag, finger);
    const auto want = fresh->GetPositions(start, aim, force, drag, finger);
    EXPECT_EQ(got, want);
    EXPECT_EQ(preview->lastPointPosNotLerped, fresh->lastPointPosNotLerped);
    EXPECT_EQ(preview->currentMaxPointActivatedCount, fresh->currentMaxPointActivatedCount);
  };
  // Order matters from here on: the same preview runs through every call, and each step after the
  // repeat changes one input from the step before. A result wrongly kept from the previous step
  // then shows up under that step's name.
  expectSame(10, 0, 0.5f, "first arc");
  expectSame(10, 0, 0.5f, "the same pull");
  preview->pointsLerpModifier = 0.3f;
  expectSame(10, 0, 0.5f, "the dots marched on");
  expectSame(12, 0, 0.5f, "a stronger pull");
  expectSame(12, 0.5f, 0.5f, "a draggier body");
  expectSame(12, 0.5f, 0.9f, "the finger pulled further");
  // Lifts the floor by 0.3 without touching any argument, so a check of the arguments alone would
  // not notice that the landing has changed.
  level->Floor->transform().SetPosition({0, -0.2f, 0});
  expectSame(12, 0.5f, 0.9f, "the floor raised");
  preview->pointInterval = 0.2f;
  expectSame(12, 0.5f, 0.9f, "dots spaced wider");
  preview->trajectoryMarkYModifier = 0.5f;
  expectSame(12, 0.5f, 0.9f, "the mark higher");
}

TEST_F(ShotPreview, ADragThatNeverLetsTheArcComeDownMakesABoundedPool) {
  // Aimed straight up with a drag of 1000, the body never comes down to a landing, so maxSteps has
  // to end the trace.
  preview->UpdateTrajectory({0, 2, 0}, Vec3(0, 1, 0), 10, 1000, 0, true);
  // One dot per pointInterval of the bounded number of steps.
  const float steps = static_cast<float>(preview->maxSteps);
  // Total traced time divided by the time between dots, plus one for the dot at the start and a
  // half so that the cast rounds instead of cutting off.
  const auto bound = static_cast<std::size_t>(
      steps * scene->time().fixedDeltaTime / preview->pointInterval + 1.5f);
  EXPECT_FALSE(preview->points.empty());
  EXPECT_LE(preview->trajectoryPointsPool.size(), bound);
  EXPECT_EQ(preview->trajectoryPointsPool.size(), preview->points.size());
}

TEST_F(ShotPreview, AShorterArcHidesTheSurplusDotsAndTheyPopInAgainWhenItGrows) {
  preview->DrawTrajectory();
  // 150 frames are 2.5 s, time for about 50 pop-ins, so the whole long arc is showing before it is
  // shortened.
  Pull(12, 150);
  const int longCount = preview->currentMaxPointActivatedCount;
  ASSERT_EQ(preview->activatedPointsCount, longCount);
  const std::size_t poolSize = preview->trajectoryPointsPool.size();

  Pull(5);
  const int shortCount = preview->currentMaxPointActivatedCount;
  ASSERT_LT(shortCount, longCount);
  // The pop-in count is cut back with the arc. Left at the long value, it would treat the
  // returning dots as already popped.
  EXPECT_EQ(preview->activatedPointsCount, shortCount);
  EXPECT_EQ(ActiveDots(), shortCount);
  EXPECT_EQ(preview->trajectoryPointsPool.size(), poolSize);  // the pool never shrinks
  // Surplus dots are switched off and parked at the preview's own position, so they hold no stale
  // place on the old arc.
  for (std::size_t k = static_cast<std::size_t>(shortCount); k < poolSize; ++k) {
    EXPECT_FALSE(Dot(k)->activeSelf());
    EXPECT_EQ(Dot(k)->transform().position(), preview->transform().position());
  }
  // The drawing routine alone keeps the surplus hidden between updates.
  Frames(3);
  EXPECT_EQ(ActiveDots(), shortCount);

  Pull(12);
  // Active and popped are separate states: after one update the full row is active again, yet its
  // last dot still has zero scale and waits its turn.
  EXPECT_EQ(ActiveDots(), longCount);
  EXPECT_LT(Dot(static_cast<std::size_t>(longCount) - 1)->transform().localScale().x, kScaleEps);
  Pull(12, 20);
  EXPECT_GT(preview->activatedPointsCount, shortCount);
  EXPECT_EQ(preview->trajectoryPointsPool.size(), poolSize);
}

TEST_F(ShotPreview, AfterAShotTheMarkFadesAndGoesASecondLaterAndANewAimMakesANewOne) {
  preview->DrawTrajectory();
  Pull(10, 60);
  // A Ref turns false once its object is destroyed, so it can follow the mark after the preview
  // has let go of it.
  engine::Ref<GameObject> mark = preview->CurrentTrajectoryMark;
  ASSERT_TRUE(mark);
  auto* sparks = mark->GetComponentsInChildren<engine::ParticleSystem>().front();
  ASSERT_TRUE(sparks->isPlaying());

  // Stopping drops the preview's reference at once, but the mark object lives on so that particles
  // already emitted can fade. Its system must stop and lose its looping, or it would keep sparking
  // until the end.
  preview->StopTrajectoryPrediction();
  EXPECT_FALSE(preview->isDrawing);
  EXPECT_FALSE(preview->CurrentTrajectoryMark);
  EXPECT_FALSE(preview->isMarkShowed);
  EXPECT_EQ(ActiveDots(), 0);
  EXPECT_EQ(preview->activatedPointsCount, 0);
  EXPECT_FALSE(sparks->isPlaying());
  EXPECT_FALSE(sparks->looping);
  Frames(55);  // 0.92 s
  ASSERT_TRUE(mark) << "the mark went before its particles could fade";
  // Together with the 55 frames before, this makes 65, or 1.08 s, so the two checks lie on either
  // side of the one-second life.
  Frames(10);
  EXPECT_FALSE(mark);

  preview->DrawTrajectory();
  EXPECT_FALSE(preview->CurrentTrajectoryMark) << "a mark before the new aim's first arc";
  Pull(10);
  ASSERT_TRUE(preview->CurrentTrajectoryMark);
  EXPECT_FALSE(preview->isMarkShowed);
  EXPECT_LT(preview->CurrentTrajectoryMark->transform().localScale().x, kScaleEps);
}

// The preview has to tell a hidden mark from a destroyed one: the first is kept and stays hidden,
// the second is replaced on a later update.
TEST_F(ShotPreview, AHiddenMarkIsKeptADestroyedOneIsMadeAgainAndNoStretchDropsIt) {
  preview->DrawTrajectory();
  Pull(10, 5);
  GameObject* mark = preview->CurrentTrajectoryMark.get();
  ASSERT_NE(mark, nullptr);
  mark->SetActive(false);  // the super hit hides it
  Pull(10, 2);
  EXPECT_EQ(preview->CurrentTrajectoryMark.get(), mark);
  EXPECT_FALSE(mark->activeSelf());
  mark->SetActive(true);

  scene->Destroy(mark);
  Pull(10, 2);
  ASSERT_TRUE(preview->CurrentTrajectoryMark);
  EXPECT_NE(preview->CurrentTrajectoryMark.get(), mark);

  // A pull let back to rest: dots hidden and the mark gone at once.
  engine::Ref<GameObject> current = preview->CurrentTrajectoryMark;
  // No stop call is made here; with a finger distance of 0 and false as the last argument,
  // UpdateTrajectory itself ends the drawing.
  preview->UpdateTrajectory({0, 1, 0}, Vec3(0, 0, 1), 10, 0, 0, false);
  EXPECT_FALSE(preview->isDrawing);
  EXPECT_EQ(ActiveDots(), 0);
  EXPECT_FALSE(preview->CurrentTrajectoryMark);
  // A single frame is enough, unlike after a shot, where the mark lingers for a second.
  Frames(1);
  EXPECT_FALSE(current);
}

TEST_F(ShotPreview, WithoutTemplatesThePreviewStillMarksTheLandingPoint) {
  // With names that match no template, the preview must still fill the pool and place a mark from
  // plain objects. Both are set before drawing begins, so no object from the real templates is in
  // the pool.
  preview->pointTemplate = "NoSuchDot";
  preview->finalPointMark = "NoSuchMark";
  preview->DrawTrajectory();
  Pull(10);
  ASSERT_FALSE(preview->points.empty());
  EXPECT_EQ(preview->trajectoryPointsPool.size(), preview->points.size());
  EXPECT_EQ(ActiveDots(), static_cast<int>(preview->points.size()));
  ASSERT_TRUE(preview->CurrentTrajectoryMark);
  EXPECT_EQ(preview->CurrentTrajectoryMark->transform().position(), preview->lastPointPosNotLerped);
  Pull(10, 60);  // pop-ins of plain objects do nothing
  preview->StopTrajectoryPrediction();
  EXPECT_EQ(ActiveDots(), 0);
}

// A size of 2 and a modifier of 1.5 put the top of the pop at 3, so rest, peak and the usual scale
// of 1 cannot be mistaken for one another.
struct PopUp : test::SmallLevel {
  PopUpOnInit* Make(bool active) {
    engine::Scene::ConstructionScope build(*scene);
    GameObject* o = scene->CreateObject("Thing");
    // Set before the component is added, which takes this as the size to settle at; its
    // initialScale is expected to be 2.
    o->transform().SetLocalScale(Vec3(2));
    auto* pop = o->AddComponent<PopUpOnInit>();
    pop->popScaleModifier = 1.5f;
    o->SetActive(active);
    return pop;
  }
  float Scale(const PopUpOnInit* pop) const { return pop->transform().localScale().x; }
};

TEST_F(PopUp, ShowsAtZeroGrowsPastItsSizeAndSettlesExactly) {
  PopUpOnInit* pop = Make(true);
  EXPECT_EQ(pop->initialScale, Vec3(2));
  EXPECT_FLOAT_EQ(Scale(pop), 0);
  Frames(10);
  EXPECT_FLOAT_EQ(Scale(pop), 0) << "grew before its pop was asked for";
  pop->StartScaling();
  // The pop lasts under 24 frames in all: 15 bring it near 2 * 1.5 = 3, and 9 more must leave it
  // at exactly 2. The peak gets a wide tolerance because a frame may fall slightly to either side
  // of it.
  Frames(15);  // 0.25 s: the top of the pop
  EXPECT_NEAR(Scale(pop), 3, 0.15f);
  Frames(9);  // 0.4 s
  EXPECT_FLOAT_EQ(Scale(pop), 2);
  EXPECT_FALSE(pop->IsScaling());
  // Hidden and shown again: back to zero until the next pop.
  pop->gameObject().SetActive(false);
  pop->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(Scale(pop), 0);
}

// StartScaling on a hidden object only sets startScaleOnInit. Showing the object uses that request
// up and starts the pop, so the 30 hidden frames must not count towards it.
TEST_F(PopUp, APopAskedForWhileHiddenPlaysWhenShown) {
  PopUpOnInit* pop = Make(false);
  pop->StartScaling();
  EXPECT_TRUE(pop->startScaleOnInit);
  Frames(30);
  pop->gameObject().SetActive(true);
  EXPECT_FALSE(pop->startScaleOnInit);
  EXPECT_TRUE(pop->IsScaling());
  Frames(30);
  EXPECT_FLOAT_EQ(Scale(pop), 2);
}

// Adds an input object and a mark instantiated straight from the template, so the ring is tested
// without drawing an arc.
struct AimRing : ShotPreview {
  GameInput* finger = nullptr;
  TrajectoryMarkSuperHitGain* gain = nullptr;
  GameObject* aim = nullptr;
  void SetUp() override {
    ShotPreview::SetUp();
    {
      engine::Scene::ConstructionScope build(*scene);
      finger = scene->CreateObject("GameInput")->AddComponent<GameInput>();
    }
    GameObject* mark = scene->Instantiate(ObjectTrajectoryPrediction::kMarkTemplate);
    ASSERT_NE(mark, nullptr);
    gain = mark->GetComponent<TrajectoryMarkSuperHitGain>();
    ASSERT_NE(gain, nullptr);
    aim = gain->aimParent.get();
    ASSERT_NE(aim, nullptr);
    // With a full charge worth 1, GainSuperHitValue can be read directly as the fraction charged.
    hub->SuperGainTimer = 1;
  }
  engine::Vec4 Color() const { return gain->aimSprite->material->color(); }
};

TEST_F(AimRing, ShrinksTurnsAndColoursWithTheChargeThenSpinsWhenFull) {
  finger->isControlling = true;
  hub->GainSuperHitValue = 0.25f;
  Frames(1);
  // The ring shrinks evenly from 1.5 to 1, so a quarter charge gives 1.5 - 0.25 * 0.5 = 1.375.
  EXPECT_NEAR(aim->transform().localScale().x, 1.375f, 1e-4f);
  // A quarter of two turns: half a turn about the vertical.
  EXPECT_NEAR(glm::dot(aim->transform().forward(), Vec3(0, 0, -1)), 1, 1e-3f);
  const engine::Vec4 quarter =
      gain->aimStartColor + (gain->aimTargetColor - gain->aimStartColor) * 0.25f;
  EXPECT_NEAR(glm::distance(Color(), quarter), 0, 1e-4f);

  hub->GainSuperHitValue = 1;
  Frames(1);
  // Taken one frame after the charge is full, so the turn measured below contains just the steady
  // spin and not the jump from a quarter to full charge.
  const Vec3 before = aim->transform().forward();
  Frames(30);
  EXPECT_NEAR(aim->transform().localScale().x, 1, 1e-4f);
  EXPECT_NEAR(glm::distance(Color(), gain->aimTargetColor), 0, 1e-4f);
  // Half a second at 100 degrees per second.
  const float turned = glm::degrees(
      std::acos(glm::clamp(glm::dot(before, aim->transform().forward()), -1.0f, 1.0f)));
  // The dot product of two unit vectors can come out slightly above 1, where acos yields NaN,
  // hence the clamp. The angle has no sign and cannot exceed 180 degrees, so the spin is measured
  // over a short half second.
  EXPECT_NEAR(turned, 50, 3);

  // The charge stays at 1, which shows that the colour depends on the finger being down as well as
  // on the charge.
  finger->isControlling = false;  // the finger is up: the aim is plain again
  Frames(1);
  EXPECT_NEAR(glm::distance(Color(), gain->aimStartColor), 0, 1e-4f);
}

}  // namespace

namespace stickmen_test {
namespace {

// Runs a whole level with its core, because the end of the level must reach the slingshot, the
// stickman and the preview without the test calling them.
struct LevelEnd : Arena {
  Slingshot* sling = nullptr;
  ObjectTrajectoryPrediction* preview = nullptr;
  void SetUp() override {
    Build(/*withCore=*/true);
    hub->needFoodList = {50};
    hub->needFoodLevel = {0};
    RegisterTrajectoryTemplates(scene->templates());
    // The level is looked up only after these frames, once the game has started playing. A failed
    // ASSERT in SetUp makes the test body be skipped, so the body can rely on these pointers.
    Frames(30);
    ASSERT_TRUE(hub->IsPlaying);
    level = hub->LevelData();
    ASSERT_NE(level, nullptr);
    {
      engine::Scene::ConstructionScope build(*scene);
      GameObject* point = scene->CreateObject("PlayerSlingshot", &level->gameObject());
      point->transform().SetPosition({0, 0, -12});
      sling = BuildSlingshot(*scene, point);
      level->playerSlingshot = sling;
      preview = scene->CreateObject("Preview")->AddComponent<ObjectTrajectoryPrediction>();
    }
    Bake();
  }
};

TEST_F(LevelEnd, AStickmanHeldInAnAimIsShotAndThePocketReturnsToRest) {
  Humanoid* h = Spawn(true, {-3, 0, -14});
  ASSERT_NE(h, nullptr);
  // Waits up to 360 frames, six seconds, for the stickman to reach the slingshot and be attached;
  // the aim below needs him in the pocket.
  ASSERT_GT(FramesUntil([&] { return sling->HasObjectConnected(); }, 60 * 6), 0);
  sling->StartAiming();
  preview->DrawTrajectory();
  // Arc and pocket are both updated before each frame, as in a real pull, until the mark exists
  // and the pocket is drawn back.
  for (int i = 0; i < 40; ++i) {
    sling->UpdateTrajectroy(3);
    sling->TryToMovePushPart({0, 0, -3});
    Frames(1);
  }
  ASSERT_TRUE(preview->CurrentTrajectoryMark);
  engine::Ref<GameObject> mark = preview->CurrentTrajectoryMark;
  // Must be read before the level ends, since the shot lets go of the pocket and the power comes
  // from how far it is pulled.
  const Vec3 velocity = sling->CalculatePushPower();

  core->LevelLose();
  EXPECT_FALSE(hub->IsPlaying);
  EXPECT_EQ(h->State, HumanoidState::Fly);
  EXPECT_FALSE(sling->HasObjectConnected());
  EXPECT_EQ(sling->shootedCount, 1);
  // Checks direction and speed in one test. For a launch speed of 10 the product must exceed 90,
  // so at least 9 of the stickman's speed lies along the aim; a small loss is allowed.
  EXPECT_GT(glm::dot(h->mainRigidbody->velocity(), velocity), 0.9f * glm::dot(velocity, velocity));
  EXPECT_FALSE(preview->isDrawing);
  EXPECT_FALSE(preview->CurrentTrajectoryMark);
  // 65 frames are 1.08 s, just past the one-second life a mark has after a shot.
  Frames(65);
  EXPECT_FALSE(mark) << "the landing mark outlived the level by more than its fade";
  // The springs bring the player's pocket back to its rest place.
  Frames(60 * 4);
  // The pocket may still swing a little after four more seconds, so it only has to be within half
  // a unit of its rest place.
  EXPECT_LT(glm::distance(sling->pushPart->transform().localPosition(), sling->defaultPos), 0.5f);
  EXPECT_FALSE(sling->isAiming);
}

}  // namespace
}  // namespace stickmen_test
