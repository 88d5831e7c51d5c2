// Data files whose values would hang or crash the game are refused by their loader, with the
// file and the member named; the shipped files all pass.
#include <gtest/gtest.h>

#include "engine/animation/animation_library.h"
#include "engine/platform/atomic_file.h"
#include "game/content/arena_description.h"
#include "game/content/food_templates.h"
#include "game/content/shipped_assets.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

// Feeds loaders deliberately bad files written to a temporary directory and checks that each is
// refused with a message naming the cause. Food and arena loaders return an empty optional and
// fill an error string, while the animation library keeps going, counts bad files and reports on
// stderr, so its tests capture that stream. A controller's state speed is checked through the
// lookup instead.
const std::filesystem::path kAssets = STICKFLING_ASSETS_DIR;

TEST(AssetLimits, TheShippedDataPasses) {
  const auto problems = CheckShippedAssets(kAssets);
  // Joined into one text so that a failure lists every problem at once.
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

TEST(AssetLimits, FoodAndArenasTooLargeToBuildAreRefused) {
  test::TempDir dir;
  struct Case {
    const char* what;
    bool arena;
    std::string text;
    const char* expect;
  };
  // Each expect is a fragment of the error, mostly the member at fault, so a file refused for some
  // unrelated reason still fails the test. The 3000 open brackets are never closed either, yet the
  // message must be about depth: the limit has to strike before the parser reaches the missing
  // end.
  const Case cases[] = {
      // A cake two million kilometres long: the surface's carving never finished.
      {"food of an int's size", false,
       R"({"name": "Food_Cake", "shape": "cylinder", "size": [1.1, 0.7, 2147483647]})",
       "size above 0 and up to 10"},
      {"food growing for ages", false,
       R"({"name": "Food_Cake", "shape": "box", "size": [1, 1, 1], "scaleTimer": 6e11})",
       "scaleTimer"},
      {"food of a wrong type", false, R"({"name": "Food_Cake", "size": "big"})",
       "food.json.size: expected an array of 3 numbers"},
      {"an arena floor a million km wide", true,
       R"({"name": "A", "floors": [{"position": [0, -0.5, 0], "size": [1e9, 1, 30]}]})",
       "arena.json.floors[0].size[0]: beyond 1000"},
      {"an arena nested too deep", true, std::string(3000, '['), "nested deeper"},
  };
  for (const Case& c : cases) {
    // The file name matters, because some expected messages begin with food.json or arena.json.
    const auto file = dir / (c.arena ? "arena.json" : "food.json");
    ASSERT_TRUE(engine::WriteFileAtomic(file, c.text));
    std::string error;
    const bool loaded = c.arena ? LoadArenaDescription(file, &error).has_value()
                                : LoadFoodDescription(file, &error).has_value();
    EXPECT_FALSE(loaded) << c.what;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
  }
}

TEST(AssetLimits, AnimationFilesThatWouldHangOrThrowAreLeftOut) {
  struct Case {
    const char* what;
    std::string text;
    const char* expect;
  };
  const Case cases[] = {
      {"a kind that is not text", R"({"kind": 5, "name": "x"})", "kind: expected a string"},
      {"a clip shorter than a microsecond", R"({"kind": "clip", "name": "c", "length": 1e-30})",
       "length: must lie between"},
      {"a bone a million km long",
       R"({"kind": "skeleton", "name": "s", "bones": [{"name": "Hips", "length": 1e9}]})",
       "bones[0].length"},
      {"a bone of no thickness",
       R"({"kind": "skeleton", "name": "s", "bones": [{"name": "Hips", "radius": 0}]})",
       "bones[0].radius"},
      {"a bone far away",
       R"({"kind": "skeleton", "name": "s", "bones": [{"name": "Hips", "position": [0, 1e30, 0]}]})",
       "bones[0].position"},
      {"a controller nested too deep",
       R"({"kind": "controller", "name": "k", "states": )" + std::string(400, '['),
       "nested deeper"},
  };
  for (const Case& c : cases) {
    // A directory per case holds a single file, so a count of 1 can only mean this one.
    test::TempDir dir;
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "bad.json", c.text));
    // Capture starts before the library is constructed, since the constructor reads the directory
    // and reports there.
    testing::internal::CaptureStderr();
    engine::AnimationLibrary library(dir.path().string());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(library.badFileCount(), 1) << c.what;
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.what << ": " << err;
  }
  // A state played a hundred thousand times too fast is refused when the controller is built.
  test::TempDir dir;
  // A speed of 1e30 is valid JSON of the right type, so the value itself is what must be refused.
  ASSERT_TRUE(engine::WriteFileAtomic(
      dir / "k.json",
      R"({"kind": "controller", "name": "k", "states": [{"name": "A", "speed": 1e30}]})"));
  testing::internal::CaptureStderr();
  engine::AnimationLibrary library(dir.path().string());
  // The lookup yields null rather than a controller with the speed clamped. Capture is still
  // running here, so a message written during the lookup is caught as well as one from loading.
  EXPECT_EQ(library.Controller("k"), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("states[0].speed"), std::string::npos);
}

}  // namespace
