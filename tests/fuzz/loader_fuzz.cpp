// Feeds mutated copies of the shipped data files and of stored records to the loaders that read
// them, in process, and checks that each run ends with usable values: nothing may crash, hang,
// throw out or leave a value out of its range. Every few inputs the whole game scene is built on
// the mutated file and played for a while.
//
//   loader_fuzz --seed 1 --count 400          (the CTest: fixed seed, bounded count)
//   loader_fuzz --seed 7 --seconds 3600       (a long run; prints its figures at the end)
//
// The input being tried is kept in <work>/current-input (its kind and file in current-kind), so
// that a crash or a hang can be tried again on its own: loader_fuzz --replay <work>.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/game_services.h"
#include "app/screen_input.h"
#include "engine/animation/animation_library.h"
#include "engine/animation/skeleton.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/preference_store.h"
#include "game/content/arena_description.h"
#include "game/content/food_templates.h"
#include "game/content/game_scene.h"
#include "game/content/shipped_assets.h"
#include "game/core/game_data.h"
#include "game/core/level_list_merge.h"
#include "game/core/level_settings_manager.h"
#include "game/core/user_data.h"
#include "game/services/remote_game_config.h"
#include "game/services/settings_utils.h"
#include "game/services/velmor_imp.h"
#include "game/themes/color_container.h"
#include "mutator.h"

namespace fs = std::filesystem;

namespace {

// The seeds are read from here, while mutated texts are written only below the work folder.
const fs::path kAssets = STICKFLING_ASSETS_DIR;

// The values must run from 0 without gaps, because Run and Replay turn plain integers below kKinds
// into kinds.
enum class Kind { Arena, Food, Animation, Remote, UserData, Preferences, Theme };
// Kept in step with the enum by hand. A new kind also needs a name in KindName and at least one
// seed in CollectSeeds, since Run draws from the seeds of the kind it picked and cannot draw from
// none.
constexpr int kKinds = 7;

// The names are written to current-kind and matched again by Replay, which cuts at the first
// space, so a name must not contain one.
const char* KindName(Kind k) {
  switch (k) {
    case Kind::Arena:
      return "arena";
    case Kind::Food:
      return "food";
    case Kind::Animation:
      return "animation";
    case Kind::Remote:
      return "remote";
    case Kind::UserData:
      return "user-data";
    case Kind::Theme:
      return "theme";
    case Kind::Preferences:
      return "preferences";
  }
  return "?";
}

// For the stored records the path stays empty; the folder they are written to is chosen by the
// functions that run them.
struct Seed {
  Kind kind;
  fs::path relative;  // under the assets folder, for the asset kinds
  std::string text;
};

// Aborting skips the clean-up at the end of Run, so the work folder with the current input
// survives for a replay. The flush comes first so that the message is out before the process dies.
[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "loader_fuzz: FAULT: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

void Check(bool ok, const std::string& what) {
  if (!ok) Fault(what);
}

// Gathers the unchanged texts that the mutations start from. An asset that cannot be read is a
// fault at once, as a run without it would quietly test less.
std::vector<Seed> CollectSeeds() {
  std::vector<Seed> seeds;
  auto add = [&](Kind kind, const fs::path& file) {
    auto text = engine::ReadWholeFile(file);
    Check(text.has_value(), "seed file " + file.string() + " cannot be read");
    seeds.push_back({kind, fs::relative(file, kAssets), *text});
  };
  add(Kind::Remote, kAssets / "remote_config.json");
  for (const char* folder : {"arenas", "food", "themes"}) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kAssets / folder))
      if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is not specified, and the seeds are picked by index, so without sorting the
    // same --seed could pick other files on another machine.
    std::sort(files.begin(), files.end());
    // The first letter is enough to tell the three folders apart; a further folder in the list
    // above needs its own test here, or it is taken for a theme.
    const Kind kind = folder[0] == 'a' ? Kind::Arena : folder[0] == 'f' ? Kind::Food : Kind::Theme;
    for (const auto& f : files) add(kind, f);
  }
  std::vector<fs::path> files;
  // The animation files are searched for in subfolders too, unlike the flat folders above.
  for (const auto& e : fs::recursive_directory_iterator(kAssets / "animation"))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) add(Kind::Animation, f);

  // Stored records as the game writes them.
  game::UserData u;
  u.dataVersion = 1;
  u.level = 23;
  u.money = 1250;
  u.attempt = 41;
  u.attackLvl = 3;
  u.healthLvl = 2;
  u.sound = false;
  seeds.push_back({Kind::UserData, {}, engine::ToJson(u).dump(2)});
  // One entry each of string, int and float; "count" is the one RunLoaders asks for after loading.
  seeds.push_back({Kind::Preferences,
                   {},
                   R"({"round_time": {"string": "12.500"}, "count": {"int": 7},)"
                   R"( "volume": {"float": 0.5}})"});
  return seeds;
}

// Holds for a record however it came about: just loaded, read a second time, or changed by play.
// The upgrade levels have only a lower bound here.
void CheckUserData(const game::UserData& u, const std::string& where) {
  const int top = game::UserData::kMaxCount;
  Check(u.level >= 1 && u.level <= top, where + ": level out of range");
  Check(u.money >= 0 && u.money <= top, where + ": money out of range");
  Check(u.attempt >= 0 && u.attempt <= top, where + ": attempt out of range");
  Check(u.attackLvl >= 1 && u.healthLvl >= 1, where + ": upgrade level below 1");
}

// The loader the game uses for the kind, on the mutated text.
void RunLoaders(const Seed& seed, const std::string& text, const fs::path& work) {
  const fs::path file = work / "input.json";
  Check(engine::WriteFileAtomic(file, text), "cannot write the input");
  std::string error;
  // A loader may refuse its input; an empty result is a proper outcome for arenas, themes, food
  // and stored records. What counts is that it returns, and that whatever it accepts can be used
  // by the next step.
  switch (seed.kind) {
    case Kind::Arena:
      if (auto a = game::LoadArenaDescription(file, &error)) (void)game::ValidateArena(*a);
      break;
    case Kind::Theme:
      (void)game::LoadColorContainer(file, &error);
      break;
    case Kind::Food:
      if (auto f = game::LoadFoodDescription(file, &error)) {
        // A scene of its own for each input, made current before anything is built in it and gone
        // again at the end of the block.
        engine::Scene scene(1);
        scene.MakeCurrent();
        game::BuildFood(scene, *f);
      }
      break;
    case Kind::Animation: {
      const fs::path folder = work / "animation";
      // The library reads a whole folder, so the mutated clip is placed among intact ones. The
      // copy is made anew each time, or the clips broken by earlier inputs would pile up in it.
      fs::remove_all(folder);
      fs::copy(kAssets / "animation", folder, fs::copy_options::recursive);
      // The seed's path starts with "animation", which the copied folder already stands for:
      // animation/a/b.json is written to a/b.json inside it.
      Check(engine::WriteFileAtomic(folder / fs::relative(seed.relative, "animation"), text),
            "cannot write the animation input");
      engine::AnimationLibrary library(folder.string());
      for (const auto& name : library.controllerNames()) (void)library.Controller(name);
      if (const engine::SkeletonLayout* skeleton = library.Skeleton("Stickman")) {
        engine::Scene scene(1);
        scene.MakeCurrent();
        engine::BuildSkeleton(scene, *skeleton, scene.CreateObject("root"));
      }
      break;
    }
    case Kind::Remote: {
      // The shipped configuration and its level list must load, as they are the ground the mutated
      // file is laid over; a failure here is no result of the mutation.
      auto shippedConfig = game::LoadRemoteGameConfig(kAssets / "remote_config.json", &error);
      Check(shippedConfig.has_value(), "the shipped configuration does not load: " + error);
      game::LevelSettingsListJSON shipped;
      Check(game::LevelSettingsManager::ParseLevelsConfig(shippedConfig->levels_config, shipped,
                                                          &error),
            "the shipped level list does not load: " + error);
      // The mutated file is applied to a copy. Whether it is taken or refused, the merge below
      // must still give a list that serves the levels.
      game::RemoteGameConfig config = *shippedConfig;
      (void)game::ApplyRemoteGameConfig(file, config);
      std::vector<std::string> problems;
      const auto list = game::MergeLevelList(config.levels_config, shipped, &problems);
      Check(game::LevelListServesMapping(list), "a merged level list cannot map the levels");
      // Runs from the first level up to the highest one a stored record may hold, so that both the
      // levels listed directly and those reached by cycling have to find a record.
      for (int level : {1, 2, 7, 66, 67, 68, 500, 123457, game::UserData::kMaxCount}) {
        Check(game::MapLevel(level, static_cast<int>(list.levelSettings.size()),
                             list.levels_cycle_start_at, list.levels_cycle_start_from)
                  .valid,
              "level " + std::to_string(level) + " has no record in a merged list");
      }
      break;
    }
    case Kind::UserData: {
      // Cleared so that nothing written for an earlier input can be loaded in place of this one.
      fs::remove_all(work / "data");
      fs::create_directories(work / "data" / "data");
      Check(engine::WriteFileAtomic(work / "data" / "data" / "USER_DATA.json", text),
            "cannot write the stored record");
      // The storage is given the outer folder, while the record itself lies in the "data" folder
      // inside it, which explains the doubled name above.
      game::SettingsUtils storage{engine::DataFolder(work / "data")};
      if (auto u = storage.Load<game::UserData>("USER_DATA")) CheckUserData(*u, "loaded");
      // What was stored in its place reads back in range and without change.
      if (auto again = storage.Load<game::UserData>("USER_DATA")) CheckUserData(*again, "reread");
      break;
    }
    case Kind::Preferences: {
      fs::remove_all(work / "data");
      fs::create_directories(work / "data");
      Check(engine::WriteFileAtomic(work / "data" / "preferences.json", text),
            "cannot write the preferences");
      engine::PreferenceStore store(work / "data" / "preferences.json");
      (void)store.Load();
      (void)store.GetInt("count");
      break;
    }
  }
}

// The whole game on the mutated file: start-up as the app does it, then some play by the bot.
void RunGame(const Seed& seed, const std::string& text, const fs::path& work, int frames,
             std::uint64_t runSeed) {
  // By default the run uses the shipped assets, no remote file and an empty data folder; the
  // switch replaces just the one part that the seed's kind stands for.
  fs::path assets = kAssets;
  fs::path remote;
  const fs::path data = work / "game-data";
  fs::remove_all(data);
  fs::create_directories(data / "data");
  switch (seed.kind) {
    case Kind::Arena:
    case Kind::Food:
    case Kind::Theme:
    case Kind::Animation:
      // Start-up needs the complete assets, so they are all copied and a single file is
      // overwritten at the same relative path.
      assets = work / "assets";
      fs::remove_all(assets);
      fs::copy(kAssets, assets, fs::copy_options::recursive);
      Check(engine::WriteFileAtomic(assets / seed.relative, text), "cannot write the asset");
      break;
    case Kind::Remote:
      // The mutated text plays the part of the downloaded configuration; the shipped one is still
      // passed on from the intact assets.
      remote = work / "remote.json";
      Check(engine::WriteFileAtomic(remote, text), "cannot write the remote configuration");
      break;
    case Kind::UserData:
      Check(engine::WriteFileAtomic(data / "data" / "USER_DATA.json", text), "cannot write");
      break;
    case Kind::Preferences:
      Check(engine::WriteFileAtomic(data / "preferences.json", text), "cannot write");
      break;
  }
  std::string error;
  // A broken shipped file stops start-up; only the others go on to play.
  if (!app::ShippedAssetsUsable(assets, &error)) {
    // Refusing to start is right only when an asset was mutated. With a mutated record, preference
    // or remote file the assets are the shipped ones, so a refusal is a fault.
    Check(seed.kind == Kind::Arena || seed.kind == Kind::Food || seed.kind == Kind::Animation ||
              seed.kind == Kind::Theme,
          "start-up refused a run whose shipped files are intact: " + error);
    return;
  }
  // Has to come before the scene is built, so that the game finds its services in place from the
  // first frame.
  Check(app::InstallGameServices(engine::DataFolder(data), assets / "remote_config.json", &error,
                                 remote),
        "services refused a run: " + error);
  {
    // The enclosing block destroys the bot, the loop and the scene before the services are
    // replaced below, so nothing in the scene can outlive the services it was built with.
    engine::Scene scene(runSeed);
    scene.MakeCurrent();
    app::AddScreenInput(scene);
    engine::Loop loop(scene);
    auto parts = game::BuildGameScene(scene, {assets});
    app::SetScreenSize(scene, engine::Vec2(540, 960));
    app::AutoplayBot bot(scene, engine::Vec2(540, 960));
    for (int i = 0; i < frames; ++i) {
      // Steps of fixed length make a run independent of the machine's speed; the default 240
      // frames are four seconds of game time.
      loop.RunFrame(1.0 / 60.0);
      bot.Step();
    }
    if (parts.data) CheckUserData(parts.data->userData, "in play");
  }
  game::ServicesConfig none;
  none.dataFolder = engine::DataFolder(data);
  // Takes the place of this run's services, so the next input does not begin with what this one
  // installed.
  game::VelmorImp::Install(std::move(none));
}

// The defaults give the short run with a bounded count. A scene-every of 0 or less turns off
// playing the game.
struct Args {
  std::uint64_t seed = 1;
  long count = 400;
  double seconds = 0;  // above 0: run for this long instead of `count` inputs
  int sceneEvery = 40;
  int frames = 240;
  fs::path work;
  fs::path replay;  // a work folder whose current input is tried once
};

// Options come in pairs of name and value. A number that cannot be read throws, and main reports
// it as a fault.
Args Parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const std::string value = argv[i + 1];
    if (key == "--seed")
      a.seed = std::stoull(value);
    else if (key == "--count")
      a.count = std::stol(value);
    else if (key == "--seconds")
      a.seconds = std::stod(value);
    else if (key == "--scene-every")
      a.sceneEvery = std::stoi(value);
    else if (key == "--frames")
      a.frames = std::stoi(value);
    else if (key == "--work")
      a.work = value;
    else if (key == "--replay")
      a.replay = value;
    else
      Fault("unknown option " + key);
  }
  // The seed is part of the default folder's name, so runs with different seeds can go on side by
  // side without clearing each other's files.
  if (a.work.empty())
    a.work = fs::temp_directory_path() / ("loader_fuzz-" + std::to_string(a.seed));
  return a;
}

// Reads back what Run wrote before trying an input, for example "arena arenas/x.json". Only the
// first space separates, so a path may contain spaces, and for a stored record the part after it
// is empty.
int Replay(const Args& args) {
  const auto kind = engine::ReadWholeFile(args.replay / "current-kind");
  const auto text = engine::ReadWholeFile(args.replay / "current-input");
  Check(kind && text, "no current input in " + args.replay.string());
  const std::string name = kind->substr(0, kind->find(' '));
  const std::string relative =
      kind->find(' ') == std::string::npos ? "" : kind->substr(kind->find(' ') + 1);
  for (int k = 0; k < kKinds; ++k) {
    if (name != KindName(static_cast<Kind>(k))) continue;
    const Seed seed{static_cast<Kind>(k), relative, *text};
    // A folder below the replayed one, so the saved input stays as it is and can be replayed
    // again.
    const fs::path work = args.replay / "replay";
    fs::create_directories(work);
    RunLoaders(seed, *text, work);
    // Played in every replay, whatever --scene-every says, because the fault may have come from
    // the game and not from a loader.
    RunGame(seed, *text, work, args.frames, args.seed);
    std::printf("loader_fuzz: replayed %s, no fault\n", kind->c_str());
    return 0;
  }
  Fault("unknown kind " + name);
}

int Run(int argc, char** argv) {
  const Args args = Parse(argc, argv);
  engine::SetLogLevel(engine::LogLevel::Silent);
  // Must stay ahead of the clearing below: a replay given the same folder would otherwise delete
  // the input it is meant to read.
  if (!args.replay.empty()) return Replay(args);
  // The work folder is emptied here and removed at the end, so --work must name a folder that
  // holds nothing else of value.
  fs::remove_all(args.work);
  fs::create_directories(args.work);
  const std::vector<Seed> seeds = CollectSeeds();
  // All choices of kind, file, mutation and scene seed come from this one sequence, so the same
  // seed, options and files give the same inputs in the same order.
  fuzz::Mutator mutator(args.seed);
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  long inputs = 0;
  long games = 0;
  std::vector<long> perKind(kKinds, 0);
  // A time limit wins over the count. It is looked at only between inputs, so the last one is
  // always finished.
  while (args.seconds > 0 ? elapsed() < args.seconds : inputs < args.count) {
    // A kind first, then a file of it: the many clip files must not crowd out the rest.
    const auto kind = static_cast<Kind>(mutator.Below(kKinds));
    std::vector<const Seed*> ofKind;
    for (const Seed& s : seeds)
      if (s.kind == kind) ofKind.push_back(&s);
    const Seed& seed = *ofKind[mutator.Below(ofKind.size())];
    const std::string text = mutator.Mutate(seed.text);
    // Kept for a replay should this input never come back.
    (void)engine::WriteFileAtomic(args.work / "current-input", text);
    (void)engine::WriteFileAtomic(args.work / "current-kind",
                                  std::string(KindName(seed.kind)) + " " + seed.relative.string());
    RunLoaders(seed, text, args.work);
    // The very first input is played too: with 400 inputs and the default of 40, numbers 0, 40 and
    // so on up to 360 make ten games.
    if (args.sceneEvery > 0 && inputs % args.sceneEvery == 0) {
      // The scene's seed is drawn from the shared sequence only when a game is played, so changing
      // --scene-every also changes the inputs that follow.
      RunGame(seed, text, args.work, args.frames, mutator.Next());
      ++games;
    }
    ++perKind[static_cast<std::size_t>(seed.kind)];
    ++inputs;
  }
  std::printf("loader_fuzz: seed %llu, %ld inputs (%ld played in the game) in %.0f s, no fault\n",
              static_cast<unsigned long long>(args.seed), inputs, games, elapsed());
  for (int k = 0; k < kKinds; ++k)
    std::printf("  %s: %ld\n", KindName(static_cast<Kind>(k)),
                perKind[static_cast<std::size_t>(k)]);
  // Reached only when no input failed, since a fault aborts before it.
  fs::remove_all(args.work);
  return 0;
}

}  // namespace

// An exception that gets this far is turned into a fault, so it ends the process just as a failed
// check does.
int main(int argc, char** argv) {
  // Nothing may throw out of a loader; the harness's own faults (a full disk) are named here.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    Fault(std::string("exception: ") + e.what());
  }
}
