// The stickman's animation data as the game's stickman code expects to find it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_dump.h"
#include "engine/core/scene.h"

namespace {

using engine::Json;

// Built on the first call and then shared by the tests in this process, so the folder is loaded
// once. It is const, and tests that need other behaviour make their own controller instead of
// changing this one.
const engine::AnimationLibrary& Library() {
  static const engine::AnimationLibrary library(STICKFLING_ANIMATION_DIR);
  return library;
}

// A file that cannot be opened gives the parser empty input, which makes it throw, so a wrong name
// fails the test instead of yielding an empty document.
Json ReadJson(const std::string& file) {
  std::ifstream in(std::string(STICKFLING_ANIMATION_DIR) + "/" + file);
  return Json::parse(in);
}

// Names as the controller file itself spells them.
std::set<std::string> Names(const Json& controller, const char* list, const char* type = nullptr) {
  std::set<std::string> out;
  for (const auto& e : controller[list]) {
    // A null type takes every entry, as needed for states. With a type given, an entry lacking
    // that field reads as an empty string and is left out.
    if (!type || e.value("type", "") == type) out.insert(e["name"].get<std::string>());
  }
  return out;
}

// A scene with one animated stickman in it. The bones are built under the body before the animator
// gets its controller, and the raw pointers refer to objects made by the scene, so they must not
// be used once this struct is gone.
struct Stickman {
  explicit Stickman(const std::string& controller) {
    body = scene.CreateObject("Stickman");
    engine::BuildSkeleton(scene, *Library().Skeleton("Stickman"), body);
    animator = body->AddComponent<engine::Animator>();
    animator->SetController(Library().Controller(controller));
  }
  engine::Scene scene;
  engine::GameObject* body = nullptr;
  engine::Animator* animator = nullptr;
};

TEST(StickmanDataTest, EveryFileLoads) {
  EXPECT_EQ(Library().badFileCount(), 0);
  for (const auto& name : Library().controllerNames()) {
    auto c = Library().Controller(name);
    ASSERT_NE(c, nullptr) << name;
    for (const auto& s : c->states) {
      // Shown is the one state name allowed to have no clip. Elsewhere a null clip means that the
      // state names a clip the library does not have.
      if (s.name != "Shown") {
        EXPECT_NE(s.clip, nullptr) << name << " / " << s.name;
      }
    }
  }
}

TEST(StickmanDataTest, ControllerHasEveryTriggerIntegerAndStateTheStickmanUses) {
  for (const char* file : {"stickman_controller.json", "boss_controller.json"}) {
    // Read as plain JSON, not through the library, so that parameters can be told apart by their
    // declared type: an integer with the name of a trigger does not satisfy the trigger check.
    Json c = ReadJson(file);
    auto triggers = Names(c, "parameters", "trigger");
    auto ints = Names(c, "parameters", "int");
    auto states = Names(c, "states");
    for (const char* t : {"Idle", "ReanimationStart", "PlayFightAnim", "PlayFightWeaponAnim",
                          "hurricaneAnim", "PlaySadAnim", "PlayHappyAnim", "ArrowShoot",
                          // named by the stickman template
                          "Run", "PushFood", "FlyingKick", "SitOnSlingshot"})
      EXPECT_TRUE(triggers.count(t)) << file << ": trigger " << t;
    for (const char* i :
         {"FightAnimIndex", "FightWeaponAnimIndex", "SadAnimIndex", "HappyAnimIndex"})
      EXPECT_TRUE(ints.count(i)) << file << ": integer " << i;
    for (const char* s :
         {"Running", "Getting Up", "Getting Up Lay Down", "Hit React", "Headshot React"})
      EXPECT_TRUE(states.count(s)) << file << ": state " << s;
  }
}

// Every value of an index range reaches its own state and clip.
TEST(StickmanDataTest, EachIndexOfEachRangePlaysItsOwnClip) {
  struct Range {
    const char* trigger;
    const char* index;
    int min, max;
    bool fight;
  };
  const Range ranges[] = {{"PlayFightAnim", "FightAnimIndex", 0, 15, true},
                          {"PlayFightWeaponAnim", "FightWeaponAnimIndex", 0, 7, true},
                          {"PlaySadAnim", "SadAnimIndex", 0, 3, false},
                          {"PlayHappyAnim", "HappyAnimIndex", 0, 8, false}};
  // One stickman serves all the ranges, so each trigger has to work from whatever state the
  // previous index left it in, not just from the entry state.
  Stickman s("Stickman");
  for (const Range& r : ranges) {
    std::set<const engine::AnimationClip*> clips;
    for (int i = r.min; i <= r.max; ++i) {
      s.animator->SetInteger(r.index, i);
      s.animator->SetTrigger(r.trigger);
      // The index and the trigger are both set before this single frame, and the state is read
      // straight after it, so the transition has to be taken within one step of 1/60 s.
      s.animator->Step(1.0f / 60);
      const auto& state = s.animator->controller()->states[s.animator->currentState()];
      ASSERT_NE(state.clip, nullptr) << r.index << " " << i;
      clips.insert(state.clip.get());
      if (r.fight) {
        std::set<std::string> events;
        for (const auto& e : state.clip->events) events.insert(e.function);
        EXPECT_TRUE(events.count("HitTarget")) << state.clip->name;
        EXPECT_TRUE(events.count("RandomFightAnim")) << state.clip->name;
        EXPECT_EQ(state.clip->events.back().function, "RandomFightAnim") << state.clip->name;
      }
    }
    // Both ends of a range count: 0 to 15 must give 16 different clips. Two indices that share a
    // clip put the same pointer into the set twice and leave it one short.
    EXPECT_EQ(static_cast<int>(clips.size()), r.max - r.min + 1) << r.index << ": distinct clips";
  }
}

TEST(StickmanDataTest, EveryEventOnlyOperationIsCalledBySomeClip) {
  // Pools the event names of all clips, so this only proves that some clip calls each function;
  // NamedClipsCallTheirEvents ties particular events to particular states.
  std::set<std::string> called;
  for (const auto& name : Library().clipNames()) {
    for (const auto& e : Library().Clip(name)->events) called.insert(e.function);
  }
  for (const char* f :
       {"HitTarget", "PushAttack", "BossSwingParticle", "ShockWave", "HitReactOver",
        "ReanimationOver", "CheckIfHasFoodWhilePushing", "CheckStopHurricane", "BossFightChecking",
        "RagdollPush", "DelayedReAddGravity", "EnemyIsDead", "CheckIfCanReanimateNow"})
    EXPECT_TRUE(called.count(f)) << f;
}

TEST(StickmanDataTest, NamedClipsCallTheirEvents) {
  struct Case {
    const char* controller;
    const char* state;
    const char* event;
  };
  const Case cases[] = {{"Stickman", "Hit React", "HitReactOver"},
                        {"Stickman", "Headshot React", "HitReactOver"},
                        {"Stickman", "Flying Kick", "RagdollPush"},
                        {"Stickman", "Reanimation", "ReanimationOver"},
                        {"Stickman", "Hurricane Kick", "CheckStopHurricane"},
                        {"Stickman", "Running With Food", "CheckIfHasFoodWhilePushing"},
                        {"Boss", "Boss Swing", "BossSwingParticle"},
                        {"Boss", "Boss Stomp", "PushAttack"},
                        {"Boss", "Fight 0", "HitTarget"}};
  for (const Case& c : cases) {
    auto ctl = Library().Controller(c.controller);
    int s = ctl->FindState(c.state);
    // A negative index means that the state was not found, so the test has to stop here before the
    // index is used on the state list.
    ASSERT_GE(s, 0) << c.state;
    bool found = false;
    for (const auto& e : ctl->states[s].clip->events) found |= e.function == c.event;
    EXPECT_TRUE(found) << c.state << " calls " << c.event;
  }
}

TEST(StickmanDataTest, PlayedHitReactEndsBackInIdle) {
  Stickman s("Stickman");
  s.animator->SetTrigger("Run");
  s.animator->Step(0.5f);
  ASSERT_EQ(s.animator->currentStateName(), "Running");
  // Play enters the state directly, with no trigger. The stickman was put into Running first so
  // that ending in Idle shows where Hit React leads, and not a return to the state it interrupted.
  s.animator->Play("Hit React");
  // Sixty frames of 1/60 s give the reaction one second to finish and find its own way back, as no
  // trigger is set in the meantime.
  for (int i = 0; i < 60; ++i) s.animator->Step(1.0f / 60);
  EXPECT_EQ(s.animator->currentStateName(), "Idle");
}

TEST(StickmanDataTest, SkeletonHasElevenBonesAndATaggedHead) {
  const engine::SkeletonLayout* layout = Library().Skeleton("Stickman");
  ASSERT_NE(layout, nullptr);
  // DumpListsEveryBoneAtEverySample counts its lines with the same eleven, so a change to the
  // number of bones has to be made in both tests.
  EXPECT_EQ(layout->bones.size(), 11u);
  ASSERT_NE(layout->FindTagged("Head"), nullptr);
  EXPECT_EQ(layout->FindTagged("Head")->name, "Head");
  EXPECT_EQ(layout->bones[0].name, "Hips");
}

// Where a hand, a foot or the head ends up at a given moment: the motions read as named.
TEST(StickmanDataTest, KeyMomentsPutTheLimbsWhereTheMotionSays) {
  struct Case {
    const char* clip;
    float time;
    const char* bone;
    char axis;
    float above;  // the bone's far end lies beyond this along the axis
  };
  const Case cases[] = {
      {"Fight Jab Left", 0.22f, "LowerArm.L", 'z', 0.55f},  // fist thrown forward
      {"Fight Front Kick", 0.4f, "LowerLeg.R", 'z', 0.7f},  // foot out in front
      {"Fight Front Kick", 0.4f, "LowerLeg.R", 'y', 0.6f},  // and up high
      {"Fight Uppercut Right", 0.32f, "LowerArm.R", 'y', 1.5f},
      {"Happy Jump Arms Up", 0.35f, "LowerArm.L", 'y', 2.0f},  // hands over the head
      {"Stickman Run", 0.0f, "LowerLeg.L", 'z', 0.3f},         // stride forward
      {"Stickman Run", 0.3f, "LowerLeg.R", 'z', 0.3f},         // then the other leg
      {"Stickman Flying Kick", 0.5f, "LowerLeg.R", 'z', 0.8f},
  };
  for (const Case& c : cases) {
    // A new stickman for each case keeps the pose of one clip from leaking into the next.
    Stickman s("Stickman");
    // Replaces the shipped controller with a single state that has no transitions, so nothing can
    // lead away from the clip before the sampled moment.
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddState("s", Library().Clip(c.clip));
    s.animator->SetController(ctl);
    // One step covers the whole time from the start of the clip. The run case at 0.0 relies on a
    // step of zero length still posing the bones.
    s.animator->Step(c.time);
    auto* bone = s.body->FindDescendant(c.bone);
    const auto* l = Library().Skeleton("Stickman")->Find(c.bone);
    // The bone's transform sits at its near end, so the far end is found by going its length along
    // the local y axis, with direction choosing the side, and taking that point to world space.
    engine::Vec3 tip = bone->transform().TransformPoint({0, l->length * l->direction, 0});
    // Any letter other than x or y is read as z.
    float v = c.axis == 'x' ? tip.x : (c.axis == 'y' ? tip.y : tip.z);
    EXPECT_GT(v, c.above) << c.clip << " at " << c.time << ": " << c.bone << " " << c.axis;
  }
}

TEST(StickmanDataTest, UiControllersHaveTheirNamedTriggersAndStates) {
  Json boss = ReadJson("ui/ui_boss_panel.json");
  EXPECT_TRUE(Names(boss, "parameters", "trigger").count("disappear"));
  Json rewarded = ReadJson("ui/ui_rewarded_button.json");
  EXPECT_TRUE(Names(rewarded, "parameters", "trigger").count("disable"));
  Json upgrade = ReadJson("ui/ui_upgrade_button.json");
  EXPECT_TRUE(Names(upgrade, "parameters", "bool").count("NoMoney"));
  for (const char* s : {"ButtonUpgradeICantUpgrade", "ButtonUpgradeIIdleNoMovement"})
    EXPECT_TRUE(Names(upgrade, "states").count(s)) << s;

  // The panel shrinks away on its trigger.
  engine::Scene scene;
  auto* panel = scene.CreateObject("Panel");
  auto* animator = panel->AddComponent<engine::Animator>();
  // The panel has no skeleton: this controller scales the very object that carries the animator.
  animator->SetController(Library().Controller("UI Boss Panel"));
  animator->Step(0.1f);
  // Checked before the trigger is set, so that the zero at the end is known to come from disappear
  // and not from a panel that was small all along.
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
  animator->SetTrigger("disappear");
  // Forty frames are about 0.67 s, the time the panel has to vanish completely.
  for (int i = 0; i < 40; ++i) animator->Step(1.0f / 60);
  EXPECT_NEAR(panel->transform().localScale().x, 0, 1e-4);
}

TEST(StickmanDataTest, DumpListsEveryBoneAtEverySample) {
  std::string text =
      engine::DumpClip(*Library().Clip("Fight Cross"), *Library().Skeleton("Stickman"), 0.25f);
  EXPECT_NE(text.find("event 0.300 HitTarget"), std::string::npos) << text;
  EXPECT_NE(text.find("t 0.750"), std::string::npos);
  std::size_t lines = 0;
  // Counts line endings, so the last line of the dump needs one as well.
  for (char ch : text) lines += ch == '\n';
  // Four samples, each with a line of its own and one for each of the eleven bones, make 48 lines;
  // the three others bring the total to 51.
  EXPECT_EQ(lines, 1 + 2 + 4 * (1 + 11)) << text;
}

}  // namespace

namespace {

// Every rotation of `clip` sampled at many times, against the same tracks slerped in full.
void ExpectSampledAsFullSlerp(const engine::AnimationClip& clip) {
  // Works on a copy because the clip belongs to the shared library. With its spans cleared the
  // copy has nothing prepared to sample from and serves as the reference.
  engine::AnimationClip plain = clip;
  for (engine::BoneTrack& t : plain.tracks) t.rotationSpans.clear();
  for (std::size_t k = 0; k < clip.tracks.size(); ++k) {
    const engine::BoneTrack& track = clip.tracks[k];
    if (!track.hasRotation()) continue;
    // There is one span for each key, not one fewer as the gaps between keys would suggest: four
    // keys have three gaps, yet need four spans.
    EXPECT_EQ(track.rotationSpans.size(), track.rotations.size()) << clip.name << " " << track.bone;
    std::vector<float> times = track.rotationTimes;  // on every key too
    // Runs to 200 inclusive, so both time 0 and the full length are sampled; a clip of 1 s is
    // tried every 0.005 s.
    for (int i = 0; i <= 200; ++i) times.push_back(clip.length * (static_cast<float>(i) / 200));
    for (float t : times) {
      const engine::Quat got = clip.SampleRotation(track, t);
      const engine::Quat want = plain.SampleRotation(plain.tracks[k], t);
      // Compared with no tolerance, so even a last-bit difference fails, and so does the negated
      // quaternion, although it stands for the same rotation. The assertion leaves only this
      // helper, so the caller still goes on to the next clip.
      ASSERT_TRUE(got.w == want.w && got.x == want.x && got.y == want.y && got.z == want.z)
          << clip.name << " " << track.bone << " at " << t;
    }
  }
}

}  // namespace

TEST(StickmanData, EveryClipSamplesExactlyAsAFullSlerpOfItsKeys) {
  const std::vector<std::string> names = Library().clipNames();
  // With no names the loop below would pass without having compared anything.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) ExpectSampledAsFullSlerp(*Library().Clip(name));
  // A loop whose way back to the first key is the long way round, keys nearly alike, and a
  // single key.
  const engine::AnimationClip made = engine::ClipFromJson(Json::parse(R"({
      "name": "made", "length": 1, "loop": true, "smooth": true,
      "poses": [{"time": 0, "rotation": {"A": [0, 0, 0], "B": [10, 0, 0], "C": [5, 5, 5]}},
                {"time": 0.3, "rotation": {"A": [170, 0, 0], "B": [10.0001, 0, 0]}},
                {"time": 0.6, "rotation": {"A": [340, 0, 0], "B": [10, 0, 0.0001]}}]})"),
                                                          "made.json");
  // Bone C appears in the first pose alone and so has the single key, the keys of B lie 0.0001
  // degrees apart, and A climbs in steps of 170 degrees to 340 before it loops to 0.
  ExpectSampledAsFullSlerp(made);
}
