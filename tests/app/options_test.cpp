/*
 * Feeds argument lists, without a program name, to ParseOptions and checks both outcomes. A result
 * carries either filled options or an error text, so the accepting test asserts on options before
 * reading them and the refusing test looks into the error instead. Flags are tried in combination
 * because some depend on or exclude each other.
 */
#include "app/options.h"

#include <gtest/gtest.h>

using app::ParseOptions;

TEST(Options, ReadsEveryOption) {
  auto r = ParseOptions({"--headless", "--frames", "120", "--seed", "9", "--data-dir", "/tmp/x",
                         "--frame-time", "0.02"});
  // An assertion, because the lines below dereference options, which is empty after a refusal. The
  // streamed error then tells why.
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->headless);
  EXPECT_EQ(r.options->frames, 120);
  EXPECT_EQ(r.options->seed, 9u);
  EXPECT_EQ(r.options->dataDir, "/tmp/x");
  EXPECT_FLOAT_EQ(r.options->frameTime, 0.02f);
  EXPECT_TRUE(r.options->frameTimeGiven);
  // frameTimeGiven tells a frame time that was passed from one left at its default.
  EXPECT_FALSE(ParseOptions({"--headless"}).options->frameTimeGiven);

  r = ParseOptions({"--headless", "--autoplay", "--levels", "3"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->autoplay);
  EXPECT_EQ(r.options->levels, 3);
  // The bot plays levels in the window too.
  r = ParseOptions({"--autoplay", "--levels", "2", "--frame-time", "0.1"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_FALSE(r.options->headless);
  EXPECT_EQ(r.options->levels, 2);
  // Autoplay by itself must turn on neither of these; each has its own flag, tried next.
  EXPECT_FALSE(r.options->adsOff);
  EXPECT_FALSE(r.options->takeBack);

  r = ParseOptions({"--headless", "--autoplay", "--take-back", "--no-ads"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->takeBack);
  EXPECT_TRUE(r.options->adsOff);

  r = ParseOptions({"--mute"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->mute);
  r = ParseOptions({"--headless", "--audio-out", "mix.wav"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->audioOut, "mix.wav");
  EXPECT_FALSE(r.options->mute);
  EXPECT_FALSE(r.options->cheats);
  r = ParseOptions({"--cheats"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->cheats);
}

TEST(Options, RejectsWhatItCannotUseWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // Each reason is just a fragment that the error must contain. "12x" is refused whole, not read
  // as 12, and --levels without --autoplay is answered by naming the option it lacks.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--frames"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--seed", "-1"}, "--seed"},
      {{"--frame-time", "abc"}, "--frame-time"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--headless", "--autoplay", "--levels", "0"}, "--levels"},
      {{"--headless", "--levels", "3"}, "--autoplay"},
      {{"--headless", "--take-back"}, "--autoplay"},
      {{"--autoplay", "--levels", "3", "--screenshot", "a.png"}, "give one of them"},
      {{"--headless", "--autoplay", "--levels", "3", "--frames", "9"}, "give one of them"},
      {{"--audio-out"}, "--audio-out needs a file"},
      {{"--audio-out", "a.wav"}, "needs --headless"},
      {{"--headless", "--mute", "--audio-out", "a.wav"}, "cannot go together"},
  };
  for (const Case& c : cases) {
    // The first argument labels a failure, so a row needs at least one.
    auto r = ParseOptions(c.args);
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
}
