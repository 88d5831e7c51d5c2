/*
 * Turns the command line into an Options value or a single error message. ParseOptions walks the
 * arguments from left to right, checks each value as it reads it, and stops at the first bad one.
 * Rules between options are checked after the walk, so the order in which they were typed does not
 * matter. main prints UsageText for help and also below a parse error.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>

namespace app {

namespace {

// Accepts the text only if all of it is a number within min and max, both included. "12x" fails
// because parsing stops at the x; empty text, a leading space or plus sign, and a number too big
// for long long fail too. A number out of range is still written to out, so use out only after
// true.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  return ec == std::errc() && ptr == end && out >= min && out <= max;
}

// The end pointer must reach the end of the text, so "0.5s" fails. Empty text needs its own test:
// strtof would stop at the start, which is also the end, and the result would pass as 0. Words
// such as "nan" and "inf" do parse, so the caller has to check the range.
bool ParseFloat(const std::string& text, float& out) {
  // Float from_chars is missing from the web build's library; strtof is everywhere.
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

}  // namespace

// This text is kept by hand apart from the parser: a new option needs a branch in ParseOptions and
// a line here.
std::string UsageText() {
  return "usage: stickfling [options]\n"
         "  --headless          run without a window\n"
         "  --frames N          frames to run headless (default 600)\n"
         "  --seed S            random seed (default 1)\n"
         "  --frame-time SEC    fixed frame time (default 1/60 headless); in the window each\n"
         "                      frame then plays SEC of game time and the window keeps that pace\n"
         "  --data-dir DIR      folder for progress and preferences\n"
         "  --remote-config F   remote game configuration to use instead of the shipped one\n"
         "  --assets DIR        the game's data folder (arenas, clips, configuration)\n"
         "  --screenshot FILE   draw frame N (--frames, default 1) and save it as a PNG\n"
         "  --demo render       a scene that shows every drawing feature\n"
         "  --size WxH          window or picture size in pixels (default 540x960)\n"
         "  --offscreen         draw without a window, even when a display exists\n"
         "  --autoplay          the built-in bot plays (in the window or headless)\n"
         "  --startup-time      print when the first frame of the game scene is drawn\n"
         "  --render-stats      print draw calls, triangles, shadow texels and GPU time per\n"
         "                      pass for each kind of frame when the window's run ends\n"
         "  --levels N          with --autoplay: play N levels, print one line each, then stop\n"
         "  --mute              no sound this run (the settings panel's switch is kept)\n"
         "  --audio-out FILE    with --headless: mix the run's sound into a WAV file\n"
         "  --no-ads            no advertisement is available (the paths without one)\n"
         "  --take-back         with --autoplay: a lost level is continued by watching the\n"
         "                      rewarded advertisement of the take-back button\n"
         "  --cheats            show the cheat panel's button (level, arena, boss and tuning\n"
         "                      overrides) whatever the remote configuration says\n"
         "  --help              this text\n";
}

// An option given twice keeps its last value, as each branch simply writes over the field.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options o;
  // A failure carries no options, which is how main tells it from success; values stored so far
  // are dropped with it.
  auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i past the value so that the loop does not read it as an option. The next argument is
    // taken whatever it looks like, and false means that there was none.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Does not end the walk, so a bad option after it is still an error.
      o.help = true;
    } else if (a == "--frames") {
      long long n = 0;
      if (!value(v) || !ParseInt(v, 1, 100'000'000, n))
        return fail("--frames needs a whole number above 0");
      // The upper bound of 100,000,000 fits in a 32-bit int, so the cast loses nothing.
      o.frames = static_cast<int>(n);
      o.framesGiven = true;
    } else if (a == "--seed") {
      long long n = 0;
      if (!value(v) || !ParseInt(v, 0, 0x7fffffffffffffffLL, n))
        return fail("--seed needs a whole number of 0 or more");
      o.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--frame-time") {
      // The range test is written as a negated "inside" so that NaN, which fails every comparison,
      // is rejected as well.
      if (!value(v) || !ParseFloat(v, o.frameTime) || !(o.frameTime > 0 && o.frameTime <= 1))
        return fail("--frame-time needs seconds between 0 and 1");
      o.frameTimeGiven = true;
    } else if (a == "--data-dir") {
      // An empty value is refused because main reads an empty dataDir as "not given" and would use
      // the default folder; the other file and folder options follow the same rule.
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--remote-config") {
      if (!value(v) || v.empty()) return fail("--remote-config needs a file");
      o.remoteConfig = v;
    } else if (a == "--assets") {
      if (!value(v) || v.empty()) return fail("--assets needs a folder");
      o.assets = v;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      o.screenshot = v;
    } else if (a == "--demo") {
      if (!value(v) || v != "render") return fail("--demo knows only: render");
      o.demo = v;
    } else if (a == "--size") {
      long long w = 0, h = 0;
      // For "540x960" the x is at 3, giving "540" and "960". A missing value takes the same way
      // out as a missing x, and "540x960x2" fails because "960x2" is not a whole number.
      std::size_t x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), 16, 8192, w) ||
          !ParseInt(v.substr(x + 1), 16, 8192, h))
        return fail("--size needs WIDTHxHEIGHT in pixels, each 16 to 8192");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--offscreen") {
      o.offscreen = true;
    } else if (a == "--startup-time") {
      o.reportStartup = true;
    } else if (a == "--render-stats") {
      o.renderStats = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--levels") {
      long long n = 0;
      if (!value(v) || !ParseInt(v, 1, 100'000, n))
        return fail("--levels needs a whole number above 0");
      // The minimum of 1 lets a value above 0 mean "given" in the checks below and in main.
      o.levels = static_cast<int>(n);
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--audio-out") {
      if (!value(v) || v.empty()) return fail("--audio-out needs a file name");
      o.audioOut = v;
    } else if (a == "--no-ads") {
      o.adsOff = true;
    } else if (a == "--take-back") {
      o.takeBack = true;
    } else if (a == "--cheats") {
      o.cheats = true;
    } else {
      // Arguments without dashes end up here too, since there are no positional ones.
      return fail("unknown option " + a);
    }
  }
  if (!o.screenshot.empty() && o.headless)
    return fail("--screenshot draws, so it cannot run with --headless");
  if (o.takeBack && !o.autoplay)
    return fail("--take-back tells the bot what to do: it needs --autoplay");
  if (o.levels > 0 && !o.autoplay)
    return fail("--levels plays levels with the bot: it needs --autoplay");
  if (o.levels > 0 && !o.screenshot.empty())
    return fail("--levels and --screenshot both say when to stop: give one of them");
  // Needs framesGiven because the frame count has a default and cannot show by itself whether it
  // was typed.
  if (o.levels > 0 && o.framesGiven)
    return fail("--levels and --frames both say when to stop: give one of them");
  if (!o.audioOut.empty() && !o.headless)
    return fail("--audio-out mixes on the game clock: it needs --headless");
  if (!o.audioOut.empty() && o.mute) return fail("--audio-out and --mute cannot go together");
  // A picture without --frames is taken on the first frame instead of after the headless default;
  // a typed count is kept.
  if (!o.screenshot.empty() && !o.framesGiven) o.frames = 1;
  return {o, {}};
}

}  // namespace app
