/*
 * Checks the animator from outside: triggers and parameters, clip events, cross-fades, root
 * motion, disabling, and controllers shared between animators. Most tests build a small
 * controller, hand it to the fixture's animator, and advance it either with Run, which goes
 * through the scene's loop in sixtieths of a second, or with Step, which moves the animator by an
 * exact time. They then read the state name, the event counts or the arm's angle.
 */
#include <gtest/gtest.h>

#include "animation/animation_fixture.h"
#include "engine/animation/animation_system.h"

namespace {

using engine::AnimatorController;
using engine::AnimatorTransition;
using engine::ConditionMode;
using engine::ParameterType;
using test::AnimatorTest;
using test::ArmAngle;
using test::ArmClip;

// Idle, and "Punch" reached by the trigger "Go"; the punch has an event at half its length.
std::shared_ptr<AnimatorController> PunchController(float eventAt = 0.5f, bool loop = false) {
  // States are numbered in the order they are added, so Idle is 0 and Punch is 1 in the
  // transitions below. Both transitions have a duration of 0 and switch without a blend.
  auto c = std::make_shared<AnimatorController>();
  c->name = "punch";
  c->AddParameter("Go", ParameterType::Trigger);
  c->AddParameter("Leave", ParameterType::Trigger);
  c->AddState("Idle", ArmClip("idle", 0));
  auto punch = ArmClip("punch", 90, 1, loop);
  punch->events.push_back({eventAt, "Hit", {}});
  c->AddState("Punch", punch);
  // Starts from any state, Punch included, so a trigger that was not used up would enter the punch
  // again.
  auto& go = c->AddTransition(AnimatorTransition::kAnyState, 1, 0);
  AnimatorController::AddCondition(go, *c, "Go", ConditionMode::If);
  auto& leave = c->AddTransition(1, 0, 0);
  AnimatorController::AddCondition(leave, *c, "Leave", ConditionMode::If);
  return c;
}

TEST_F(AnimatorTest, TriggerMovesToItsStateAndIsUsedUp) {
  animator->SetController(PunchController());
  Run(2);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetTrigger("Go");
  EXPECT_TRUE(animator->IsTriggerSet("Go"));
  Run(1);
  EXPECT_EQ(animator->currentStateName(), "Punch");
  EXPECT_FALSE(animator->IsTriggerSet("Go"));
  // Used up: leaving again must not bounce straight back into the punch.
  animator->SetTrigger("Leave");
  // More than one frame, so that a bounce back into the punch would have time to show.
  Run(3);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerWithNoTransitionWaitsUntilOneTakesIt) {
  animator->SetController(PunchController());
  // Stays set because the one transition that uses it starts from Punch.
  animator->SetTrigger("Leave");  // no transition from Idle uses it
  Run(3);
  EXPECT_TRUE(animator->IsTriggerSet("Leave"));
  animator->SetTrigger("Go");
  Run(1);
  // Go leads into Punch, where the Leave that was set earlier finds its transition and leads back
  // to Idle. Both triggers have been used by then.
  Run(1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->IsTriggerSet("Leave"));
}

TEST_F(AnimatorTest, EventAtHalfFiresOncePerPlayEvenWhenOneFrameJumpsOverIt) {
  animator->SetController(PunchController());
  animator->Play("Punch");
  animator->Step(0.9f);  // 0 -> 0.9 spans the event
  EXPECT_EQ(counter->calls["Hit"], 1);
  // These two steps go on to 1.8 and 2.7 seconds, past the end of a clip that does not loop, and
  // must not fire the event again.
  animator->Step(0.9f);
  animator->Step(0.9f);
  EXPECT_EQ(counter->calls["Hit"], 1);
  // A second play fires it again, at normal frame rate too.
  animator->Play("Punch");
  // One second of small frames passes the event at 0.5 once, bringing the total to 2.
  Run(60);
  EXPECT_EQ(counter->calls["Hit"], 2);
}

TEST_F(AnimatorTest, EventIsNotFiredWhenTheStateWasLeftFirst) {
  animator->SetController(PunchController());
  animator->SetTrigger("Go");
  Run(18);  // 0.3 s into the punch
  ASSERT_EQ(animator->currentStateName(), "Punch");
  animator->SetTrigger("Leave");
  // A full second, well past the moment when the event at 0.5 would have come had the punch gone
  // on.
  Run(60);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(counter->calls["Hit"], 0);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOnEveryLoopAFrameSpans) {
  animator->SetController(PunchController(0.5f, true));
  animator->Play("Punch");
  animator->Step(3.2f);  // loops 0, 1, 2 and 3 reach 0.5 at 0.5, 1.5, 2.5; 3.5 not yet
  EXPECT_EQ(counter->calls["Hit"], 3);
  // Moves from 3.2 to 3.6 and so passes 3.5, the fourth firing.
  animator->Step(0.4f);
  EXPECT_EQ(counter->calls["Hit"], 4);
}

TEST_F(AnimatorTest, EventThatChangesStateStopsTheRestOfTheOldClip) {
  auto c = PunchController(0.2f);
  // The state gives its clip as const; the cast lets the test add a second event before the
  // controller is handed over.
  auto& punch = const_cast<engine::AnimationClip&>(*c->states[1].clip);
  punch.events.push_back({0.6f, "End", {}});
  animator->SetController(c);
  counter->onCall = [&](const std::string& name) {
    if (name == "Hit") animator->Play("Idle");
  };
  animator->Play("Punch");
  // One step spans both events, at 0.2 and 0.6. The first one plays Idle, so the second belongs to
  // a clip that is no longer playing and must stay silent.
  animator->Step(1.0f);
  EXPECT_EQ(counter->calls["Hit"], 1);
  EXPECT_EQ(counter->calls["End"], 0);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, EventThatDisablesTheAnimatorLeavesThePoseAlone) {
  animator->SetController(PunchController(0.2f));
  counter->onCall = [&](const std::string&) { animator->SetEnabled(false); };
  animator->Play("Punch");
  // Stops short of the event at 0.2, to leave a known pose on the arm.
  animator->Step(0.1f);
  const float before = ArmAngle(arm);
  // Crosses the event, which disables the animator in the middle of the step. The arm must not be
  // given the pose for 0.6 afterwards.
  animator->Step(0.5f);
  EXPECT_FLOAT_EQ(ArmAngle(arm), before);
}

TEST_F(AnimatorTest, IntegerPicksAmongSixteenStates) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "fights";
  c->AddParameter("PlayFightAnim", ParameterType::Trigger);
  c->AddParameter("FightAnimIndex", ParameterType::Int);
  // A state may have no clip at all.
  c->AddState("Idle", nullptr);
  for (int i = 0; i < 16; ++i) {
    int s = c->AddState("Fight " + std::to_string(i), ArmClip("f", static_cast<float>(i)));
    auto& t = c->AddTransition(AnimatorTransition::kAnyState, s, 0);
    // Both conditions must hold: the trigger says when and the integer says which. With the index
    // at 7, the trigger can lead to Fight 7 alone.
    AnimatorController::AddCondition(t, *c, "PlayFightAnim", ConditionMode::If);
    AnimatorController::AddCondition(t, *c, "FightAnimIndex", ConditionMode::Equals,
                                     static_cast<float>(i));
  }
  animator->SetController(c);
  // Covers the first and last states, then 3 twice in a row, where the second trigger has to
  // re-enter the state already playing.
  for (int i : {0, 7, 15, 3, 3}) {
    animator->SetInteger("FightAnimIndex", i);
    animator->SetTrigger("PlayFightAnim");
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "Fight " + std::to_string(i));
    // One frame is about 0.017 of a one-second clip, so a time under 0.05 means it has just
    // started.
    EXPECT_LT(animator->normalizedTime(), 0.05f) << "each trigger restarts the clip";
  }
}

TEST_F(AnimatorTest, PlayJumpsFromAnyStateAndUnknownStateKeepsTheCurrentOne) {
  auto c = PunchController();
  c->AddState("Hit React", ArmClip("react", -30));
  animator->SetController(c);
  for (const char* from : {"Idle", "Punch", "Hit React"}) {
    animator->Play(from);
    Run(5);
    animator->Play("Hit React");
    // Read straight after Play with no frame between, so the jump has to take effect at once.
    EXPECT_EQ(animator->currentStateName(), "Hit React") << "from " << from;
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
  }
  // An unknown name must neither stop the current state nor change it.
  animator->Play("No Such State");
  EXPECT_EQ(animator->currentStateName(), "Hit React");
}

TEST_F(AnimatorTest, CrossFadeBlendsFromOnePoseToTheOther) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "fade";
  c->AddParameter("Go", ParameterType::Trigger);
  auto still = [](const std::string& n, float deg) {
    auto clip = ArmClip(n, deg);
    // With both keys equal the pose does not change over time, so the measured angle depends on
    // the blend alone.
    clip->tracks[0].rotations[0] = clip->tracks[0].rotations[1];  // held pose
    return clip;
  };
  c->AddState("A", still("a", 0));
  c->AddState("B", still("b", 80));
  // The fade lasts 0.4 seconds, the measure for the angles expected below.
  auto& t = c->AddTransition(0, 1, 0.4f);
  AnimatorController::AddCondition(t, *c, "Go", ConditionMode::If);
  animator->SetController(c);
  animator->Step(0.1f);
  EXPECT_NEAR(ArmAngle(arm), 0, 1e-3);
  animator->SetTrigger("Go");
  animator->Step(0.1f);
  EXPECT_TRUE(animator->isInTransition());
  // After 0.1 of 0.4 seconds the blend is a quarter done: 80 * 0.25 = 20 degrees.
  EXPECT_NEAR(ArmAngle(arm), 20, 0.5);
  animator->Step(0.1f);
  // Half way through the fade: 80 * 0.5 = 40 degrees.
  EXPECT_NEAR(ArmAngle(arm), 40, 0.5);
  // Brings the total to 0.5 seconds, past the end of the fade, so B's pose holds alone.
  animator->Step(0.3f);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_NEAR(ArmAngle(arm), 80, 0.5);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectNotTheRootBone) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "walk";
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "lunge";
  clip->length = 1;
  clip->smooth = false;
  engine::BoneTrack t;
  t.bone = "Hips";
  t.positionTimes = {0, 1};
  // In one second the root bone travels 2 along z and rises from 1 to 1.2.
  t.positions = {{0, 1, 0}, {0, 1.2f, 2}};
  clip->tracks.push_back(t);
  c->AddState("Lunge", clip);

  // Turned before the clip runs, so the bone's travel along z has to come out along the world's x.
  // That shows the motion follows the way the body faces.
  body->transform().SetEulerAngles({0, 90, 0});  // facing +x
  animator->applyRootMotion = true;
  animator->SetController(c);
  Run(30);
  Run(30);
  Run(5);  // the clip has ended: no more travel
  EXPECT_NEAR(body->transform().position().x, 2, 0.05);
  EXPECT_NEAR(body->transform().position().z, 0, 1e-3);
  // The travel was handed to the body, so it must not remain on the bone as well, or the figure
  // would move twice as far.
  EXPECT_NEAR(hips->transform().localPosition().z, 0, 1e-4);
  EXPECT_NEAR(hips->transform().localPosition().x, 0, 1e-4);
  EXPECT_NEAR(hips->transform().localPosition().y, 1.2f, 1e-3) << "height stays with the bone";

  // Without root motion the bone travels and the object stays.
  animator->applyRootMotion = false;
  animator->Play("Lunge");
  // Longer than the one-second clip, so the bone is read at its last key.
  Run(70);
  // Still the 2 from the first part: the second play has not moved the body.
  EXPECT_NEAR(body->transform().position().x, 2, 0.05);
  EXPECT_NEAR(hips->transform().localPosition().z, 2, 1e-3);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesBonesAndRestartsFromEntryWhenEnabled) {
  auto c = PunchController();
  // The default of 1.5 differs from the 3 set later, so a reset of the parameters can be seen.
  c->AddParameter("Speed", ParameterType::Float, 1.5f);
  animator->SetController(c);
  animator->Play("Punch");
  Run(30);
  animator->SetFloat("Speed", 3);
  animator->SetEnabled(false);
  arm->transform().SetLocalEulerAngles({0, 0, 33});  // a ragdoll would move it
  // Taken after the arm was turned by hand; any write by the disabled animator would change it.
  const engine::Quat held = arm->transform().localRotation();
  Run(30);
  EXPECT_EQ(arm->transform().localRotation(), held);

  animator->SetEnabled(true);
  // Enabling starts over at the entry state and puts parameters back to their defaults, before any
  // frame has run.
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
  Run(1);
  // The first frame writes Idle's pose over the turn made by hand.
  EXPECT_NEAR(ArmAngle(arm), 0, 1e-3);
}

TEST_F(AnimatorTest, UnknownParameterOrMissingBoneIsIgnored) {
  auto c = PunchController();
  auto ghost = ArmClip("ghost", 10);
  // No object in the body has this name, so the track has nothing to move; the state must play all
  // the same.
  ghost->tracks[0].bone = "Tail";
  c->AddState("Ghost", ghost);
  animator->SetController(c);
  animator->SetTrigger("NoSuchTrigger");
  animator->SetInteger("Go", 3);  // a trigger, not an integer
  animator->Play("Ghost");
  Run(10);
  EXPECT_EQ(animator->currentStateName(), "Ghost");
  // Setting an integer on a trigger must not set the trigger.
  EXPECT_FALSE(animator->IsTriggerSet("Go"));
}

TEST_F(AnimatorTest, SystemSkipsDestroyedAnimators) {
  animator->SetController(PunchController());
  auto& system = engine::AnimationSystem::Get(scene);
  // Asking twice for the same scene must give the same system.
  EXPECT_EQ(&system, &engine::AnimationSystem::Get(scene));
  // The one animator is the fixture's own, on Body.
  EXPECT_EQ(system.animatorCount(), 1u);
  scene.Destroy(body);
  // Frames have to run after Destroy before the count is read; the system must get through them
  // without the destroyed animator.
  Run(2);
  EXPECT_EQ(system.animatorCount(), 0u);
}

}  // namespace

// Animators of one controller share what binding it takes; each still keys the bones of its own
// body, and a controller changed after one was bound is bound afresh by the next.
TEST_F(AnimatorTest, AnimatorsSharingAControllerKeyTheirOwnBonesAndSeeItsChanges) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Raise", ArmClip("Raise", 90));
  animator->SetController(controller);
  // At 90 degrees a second, each frame turns the arm by 1.5 degrees; the tolerance of 2 allows for
  // one frame more or less.
  Run(31);  // half way through the clip
  EXPECT_NEAR(ArmAngle(arm), 45, 2);

  // A second body, its arm straight under the body rather than under hips.
  engine::GameObject* other = scene.CreateObject("Other");
  engine::GameObject* otherArm = scene.CreateObject("Arm", other);
  auto* second = other->AddComponent<engine::Animator>();
  second->SetController(controller);
  Run(1);
  EXPECT_LT(ArmAngle(otherArm), 5) << "its own clock, from the start";
  // One more frame adds 1.5 degrees to the 45 from before. Had the two animators shared bones or a
  // clock, this arm would have been disturbed.
  EXPECT_NEAR(ArmAngle(arm), 46.5f, 2) << "the first body's arm is still its own";

  // A new state, reached by a new transition, on the same controller.
  controller->AddParameter("Go", engine::ParameterType::Trigger);
  // Added while two animators already use the controller. The returned index is the target of the
  // transition.
  const int drop = controller->AddState("Drop", ArmClip("Drop", -30, 0.5f));
  engine::AnimatorTransition& t =
      controller->AddTransition(engine::AnimatorTransition::kAnyState, drop, 0);
  engine::AnimatorController::AddCondition(t, *controller, "Go", engine::ConditionMode::If);
  engine::GameObject* third = scene.CreateObject("Third");
  engine::GameObject* thirdArm = scene.CreateObject("Arm", third);
  auto* late = third->AddComponent<engine::Animator>();
  late->SetController(controller);
  // A frame in the entry state first, so that the move to Drop comes from the new transition.
  Run(1);
  late->SetTrigger("Go");
  // Just over the half second that Drop lasts, so the arm is read at its end.
  Run(31);
  EXPECT_EQ(late->currentStateName(), "Drop");
  // The clip turns to -30 degrees, which ArmAngle reads as 30.
  EXPECT_NEAR(ArmAngle(thirdArm), 30, 2);
}

namespace {

// Idle, leaving for "Moved" on a condition of one parameter, or for "Timed" once Idle has played
// for `exitTime` of its length (no condition).
std::shared_ptr<AnimatorController> GatedController(ParameterType type, ConditionMode mode,
                                                    float threshold, float exitTime) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "gated";
  c->AddParameter("P", type);
  // Loops, so that Idle goes on playing however late the exit time lies.
  c->AddState("Idle", ArmClip("idle", 0, 1, true));
  c->AddState("Moved", ArmClip("moved", 90));
  c->AddState("Timed", ArmClip("timed", 45));
  auto& moved = c->AddTransition(0, 1, 0);
  AnimatorController::AddCondition(moved, *c, "P", mode, threshold);
  auto& timed = c->AddTransition(0, 2, 0);
  // Counted in lengths of the clip: 0.5 is half way through and 100 is a hundred plays.
  timed.exitTime = exitTime;
  return c;
}

}  // namespace

TEST_F(AnimatorTest, AParameterSetAfterQuietStepsIsSeenOnTheNextStep) {
  // Many steps with nothing to fire, then a change of the parameter: the change must not be
  // missed however long the animator has been quiet.
  struct Case {
    const char* name;
    ParameterType type;
    ConditionMode mode;
    float threshold;
    std::function<void(engine::Animator&)> set;
  };
  // One case for each parameter type, each with a value that meets its condition, since every type
  // has a setter of its own.
  const Case cases[] = {
      {"trigger", ParameterType::Trigger, ConditionMode::If, 0,
       [](engine::Animator& a) { a.SetTrigger("P"); }},
      {"bool", ParameterType::Bool, ConditionMode::If, 0,
       [](engine::Animator& a) { a.SetBool("P", true); }},
      {"integer", ParameterType::Int, ConditionMode::Equals, 3,
       [](engine::Animator& a) { a.SetInteger("P", 3); }},
      {"float", ParameterType::Float, ConditionMode::Greater, 0.5f,
       [](engine::Animator& a) { a.SetFloat("P", 0.75f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An exit time of 100 puts the timed transition far out of reach, so nothing but the parameter
    // can end Idle. Each case gets a fresh controller.
    animator->SetController(GatedController(c.type, c.mode, c.threshold, 100));
    Run(20);
    // Makes sure the twenty steps really were quiet; otherwise the check after them would prove
    // nothing.
    ASSERT_EQ(animator->currentStateName(), "Idle");
    c.set(*animator);
    Run(1);
    EXPECT_EQ(animator->currentStateName(), "Moved");
  }
}

TEST_F(AnimatorTest, QuietStepsStillLeaveOnExitTimeAndReadAStateEnteredByPlay) {
  animator->SetController(GatedController(ParameterType::Bool, ConditionMode::If, 0, 0.5f));
  Run(20);  // a third of the way
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // Thirty-five frames in all are about 0.58 of the clip, past the exit time of 0.5.
  Run(15);  // past half: the timed transition passes with no parameter changed
  EXPECT_EQ(animator->currentStateName(), "Timed");
  // Played back into Idle with the bool already set before the jump: read on the first step.
  animator->Play("Timed");
  Run(3);
  animator->SetBool("P", true);
  Run(3);
  EXPECT_EQ(animator->currentStateName(), "Timed");  // no transition from Timed uses it
  animator->Play("Idle");
  // One frame is far short of the exit time, so reaching Moved shows that the bool was read.
  Run(1);
  EXPECT_EQ(animator->currentStateName(), "Moved");
}
