/*
 * Feeds small inline JSON texts to the clip, library and skeleton loaders, then checks both what
 * they build and how they complain. Clip tests parse through one helper and sample the resulting
 * tracks, while malformed clips must raise an error that spells out the path of the faulty member.
 * Library tests write files into a temporary folder, load it with stderr captured, and compare the
 * messages with what can still be fetched. Skeleton tests turn a bone list into scene objects and
 * check their nesting, order and positions.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/animation_library.h"
#include "engine/animation/skeleton.h"
#include "engine/core/scene.h"
#include "support/temp_dir.h"

namespace {

using engine::Json;

// The file name passed here heads the member path in error messages, which is why the paths
// expected in BadMembersAreNamed start with test.json.
engine::AnimationClip Parse(const char* text) {
  return engine::ClipFromJson(Json::parse(text), "test.json");
}

TEST(ClipTest, KeyPosesInterpolateAndLoopsWrapRoundToTheFirstKey) {
  auto clip = Parse(R"({"name": "c", "length": 1, "loop": true, "smooth": false,
      "poses": [{"time": 0, "rotation": {"Arm": [0, 0, 0]}},
                {"time": 0.5, "rotation": {"Arm": [60, 0, 0]}}]})");
  const auto* arm = clip.FindTrack("Arm");
  ASSERT_NE(arm, nullptr);
  auto angle = [&](float t) {
    return engine::AngleBetween(clip.SampleRotation(*arm, t), engine::IdentityQuat());
  };
  EXPECT_NEAR(angle(0.25f), 30, 0.1);
  EXPECT_NEAR(angle(0.5f), 60, 0.1);
  // The clip is 1 s long, so the stretch from 0.5 to 1 leads from 60 degrees back to 0 and its
  // middle, 0.75, gives 30. Without the wrap the last key would hold and give 60.
  EXPECT_NEAR(angle(0.75f), 30, 0.1) << "after the last key a loop heads back to the first";
  EXPECT_NEAR(clip.LocalTime(2.25), 0.25f, 1e-5);
}

TEST(ClipTest, SmoothKeysEaseButKeepTheirMidpoint) {
  auto clip = Parse(R"({"name": "c", "length": 1,
      "poses": [{"time": 0, "position": {"Hips": [0, 0, 0]}},
                {"time": 1, "position": {"Hips": [0, 0, 1]}}]})");
  const auto* hips = clip.FindTrack("Hips");
  EXPECT_NEAR(clip.SamplePosition(*hips, 0.5f).z, 0.5f, 1e-5);
  // This sample tells easing from a straight line, which would give 0.1 here and the same 0.5 at
  // the midpoint. The JSON does not mention smooth, so easing has to be the default.
  EXPECT_LT(clip.SamplePosition(*hips, 0.1f).z, 0.05f);
  EXPECT_NEAR(clip.SamplePosition(*hips, 3.0f).z, 1, 1e-5) << "past the end holds the last key";
}

TEST(ClipTest, EventsTakeSecondsOrFractionsAndComeSorted) {
  auto clip = Parse(R"({"name": "c", "length": 2, "events": [
      {"time": 1.5, "function": "End"}, {"normalizedTime": 0.5, "function": "Hit", "arg": 3}]})");
  ASSERT_EQ(clip.events.size(), 2u);
  // Half of a 2 s clip is 1.0 s, which comes before 1.5 s, so Hit moves to the front although the
  // JSON lists it second.
  EXPECT_EQ(clip.events[0].function, "Hit");
  EXPECT_FLOAT_EQ(clip.events[0].time, 1.0f);
  EXPECT_EQ(std::get<int>(clip.events[0].arg), 3);
}

TEST(ClipTest, BadMembersAreNamed) {
  struct Case {
    const char* text;
    const char* member;
  };
  const Case cases[] = {
      {R"({"name": "c", "length": 0})", "test.json.length"},
      {R"({"name": "c", "poses": [{"time": 0, "rotation": {"Arm": [1, 2]}}]})",
       "test.json.poses[0].rotation.Arm"},
      {R"({"name": "c", "poses": [{"time": 5}]})", "test.json.poses[0].time"},
      {R"({"name": "c", "events": [{"time": 0.1}]})", "test.json.events[0].function"},
      {R"({"name": "c", "loop": "yes"})", "test.json.loop"},
  };
  for (const Case& c : cases) {
    try {
      Parse(c.text);
      // Records the failure without leaving the loop, so one wrongly accepted text does not hide
      // the cases after it.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const engine::JsonRecordError& e) {
      EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << e.what();
    }
  }
}

TEST(LibraryTest, BadFileIsReportedOnceWithItsPathAndTheRestStillLoad) {
  test::TempDir dir;
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // on disk before the library reads the folder.
  std::ofstream(dir / "good.json") << R"({"kind": "clip", "name": "Good", "length": 1})";
  std::ofstream(dir / "bad.json") << R"({"kind": "clip", "name": "Bad", "length": "long"})";
  std::ofstream(dir / "broken.json") << "{ not json";
  std::ofstream(dir / "ctl.json") << R"({"kind": "controller", "name": "Ctl",
      "states": [{"name": "A", "clip": "Good"}, {"name": "B", "clip": "Missing"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Nope"}]}]})";
  testing::internal::CaptureStderr();
  engine::AnimationLibrary library(dir.path().string());
  auto ctl = library.Controller("Ctl");
  // Asked for a second time on purpose: the repeat must not print the complaint again.
  library.Controller("Ctl");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(library.Clip("Good"), nullptr);
  // The two are bad.json and broken.json; the controller with the unknown parameter is reported
  // but does not raise this count.
  EXPECT_EQ(library.badFileCount(), 2);
  EXPECT_NE(err.find("bad.json.length"), std::string::npos) << err;
  EXPECT_NE(err.find("broken.json"), std::string::npos) << err;
  EXPECT_NE(err.find("conditions[0].parameter"), std::string::npos) << err;
  EXPECT_EQ(ctl, nullptr) << "a controller with an unknown parameter is left out";
  EXPECT_EQ(err.find("Nope"), err.rfind("Nope")) << "reported once";
}

TEST(LibraryTest, StateWithAMissingClipHoldsTheRestPose) {
  test::TempDir dir;
  std::ofstream(dir / "ctl.json") << R"({"kind": "controller", "name": "Ctl", "entry": "B",
      "states": [{"name": "A"}, {"name": "B", "clip": "Missing"}]})";
  testing::internal::CaptureStderr();
  engine::AnimationLibrary library(dir.path().string());
  auto ctl = library.Controller("Ctl");
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_NE(ctl, nullptr);
  // B is the second state listed, so its index is 1; an entry name that was ignored would leave 0.
  EXPECT_EQ(ctl->entryState, 1);
  EXPECT_EQ(ctl->states[1].clip, nullptr);
  EXPECT_NE(err.find("Missing"), std::string::npos);
}

TEST(SkeletonTest, BuilderMakesTheLayoutAsChildObjects) {
  auto layout = engine::SkeletonFromJson(Json::parse(R"({"name": "s", "bones": [
      {"name": "Hips", "position": [0, 1, 0]},
      {"name": "Spine", "parent": "Hips", "position": [0, 0.1, 0], "rotation": [10, 0, 0]},
      {"name": "Head", "parent": "Spine", "position": [0, 0.5, 0], "tag": "Head"}]})"),
                                         "s.json");
  engine::Scene scene;
  auto* body = scene.CreateObject("Body");
  body->transform().SetPosition({5, 0, 0});
  auto bones = engine::BuildSkeleton(scene, layout, body);
  ASSERT_EQ(bones.size(), 3u);
  EXPECT_EQ(bones[0]->parent(), body);
  EXPECT_EQ(body->FindChild("Hips/Spine/Head"), bones[2]);
  EXPECT_TRUE(bones[2]->CompareTag("Head"));
  // Hips has x 0 in the layout and the body stands at x 5, so a world x of 5 shows that bone
  // positions are relative to the parent.
  EXPECT_NEAR(bones[0]->transform().position().x, 5, 1e-5);
  EXPECT_NEAR(bones[1]->transform().localEulerAngles().x, 10, 1e-3);
}

// Spine does exist, but only after Arm names it, so a parent has to be listed before its children.
TEST(SkeletonTest, ParentAfterChildIsAnError) {
  EXPECT_THROW(engine::SkeletonFromJson(Json::parse(R"({"name": "s", "bones": [
      {"name": "Hips"}, {"name": "Arm", "parent": "Spine"}, {"name": "Spine", "parent": "Hips"}]})"),
                                        "s.json"),
               engine::JsonRecordError);
}

}  // namespace
