// stickfling: the game. For now it runs the engine's frame loop on an empty scene, headless,
// and reports what a frame costs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/data_folder.h"

namespace {

int RunHeadless(const app::Options& o) {
  engine::DataFolder data =
      o.dataDir.empty() ? engine::DataFolder::Default() : engine::DataFolder(o.dataDir);
  std::string error;
  if (!data.Ensure(&error)) {
    std::fprintf(stderr, "stickfling: %s\n", error.c_str());
    return 1;
  }

  engine::Scene scene(o.seed);
  engine::Loop loop(scene);
  using Clock = std::chrono::steady_clock;
  double total = 0, worst = 0;
  for (int i = 0; i < o.frames; ++i) {
    auto start = Clock::now();
    loop.RunFrame(o.frameTime);
    double cost = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    total += cost;
    worst = std::max(worst, cost);
  }
  std::printf("frames: %lld\n", static_cast<long long>(scene.time().frameCount));
  std::printf("game time: %.3f s\n", scene.time().time);
  std::printf("frame cost: mean %.4f ms, worst %.4f ms\n", total / o.frames, worst);
  std::printf("data folder: %s\n", data.root().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "stickfling: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
    return 2;
  }
  const app::Options& o = *parsed.options;
  if (o.help) {
    std::printf("%s", app::UsageText().c_str());
    return 0;
  }
  if (!o.headless) {
    std::fprintf(stderr, "stickfling: the game window is not built yet; running headless\n");
  }
  return RunHeadless(o);
}
