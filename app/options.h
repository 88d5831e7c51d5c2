#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct Options {
  bool headless = false;
  int frames = 600;  // frames to run headless [Limit: > 0]
  std::uint64_t seed = 1;
  float frameTime = 1.0f / 60.0f;  // fixed frame time of a headless run [Units: s]
  bool frameTimeGiven = false;     // --frame-time was on the command line: the window keeps it too
  std::string dataDir;             // empty: the default data folder
  std::string remoteConfig;        // empty: <assets>/remote_config.json
  std::string assets;              // empty: the assets folder the game was built with
  bool help = false;
  // Render frame `frames` (window or offscreen) and save it here as a PNG; then exit.
  std::string screenshot;
  std::string demo;  // "render": the scene that shows every drawing feature
  int width = 540;   // [Units: px] window / screenshot size, portrait by default
  int height = 960;
  bool offscreen = false;      // no window even when a display exists
  bool framesGiven = false;    // --frames was on the command line
  bool autoplay = false;       // the built-in bot plays, in the window or headless
  bool reportStartup = false;  // print when the first frame of the game scene is drawn
  bool renderStats = false;    // print the drawing figures per kind of frame when the run ends
  int levels = 0;     // with the bot: play this many levels, then stop; 0: run `frames` (headless)
  bool mute = false;  // no sound device for this run; the stored sound setting is untouched
  std::string audioOut;   // headless: mix the run's sound on the game clock into this WAV file
  bool adsOff = false;    // no advertisement is ever available
  bool takeBack = false;  // the bot continues a lost level through the rewarded advertisement
  bool cheats = false;    // the cheat panel's button shows, whatever the remote configuration says
};

struct ParseResult {
  std::optional<Options> options;  // empty when the command line is wrong
  std::string error;               // what was wrong, for the usage message
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
