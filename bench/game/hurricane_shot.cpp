// A picture of a hurricane at work: the fighting level drawn offscreen at 540 × 960, one friend
// in the middle of the fight turned into a hurricane, the frame `frames` after it began saved as
// a PNG. Usage: hurricane_shot FILE [frames] [stickmen per side]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drawn_fighting_level.h"
#include "engine/render/gl/screenshot.h"

namespace {

using bench::kHeight;
using bench::kWidth;

// The friend nearest the opponents' middle: the one with most to catch.
game::Humanoid* InTheThick(game::LevelData& level) {
  engine::Vec3 middle{0};
  int n = 0;
  for (const auto& o : level.Opponents) {
    if (!o) continue;
    middle += o->RootSkeletonPosition();
    ++n;
  }
  if (n > 0) middle /= static_cast<float>(n);
  game::Humanoid* best = nullptr;
  for (const auto& f : level.Friends) {
    if (!f || !f->IsAlive()) continue;
    if (!best || glm::distance(f->RootSkeletonPosition(), middle) <
                     glm::distance(best->RootSkeletonPosition(), middle)) {
      best = f.get();
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hurricane_shot FILE [frames] [stickmen per side]\n");
    return 2;
  }
  const std::string file = argv[1];
  const int frames = argc > 2 ? std::atoi(argv[2]) : 40;
  const int perSide = argc > 3 ? std::atoi(argv[3]) : bench::kPerSide;
  std::string error;
  auto window = bench::OpenOffscreenWindow(&error);
  if (!window) {
    std::fprintf(stderr, "hurricane_shot: %s\n", error.c_str());
    return 1;
  }
  bench::FightingLevel level{bench::FightingLevel::Deferred{}};
  bench::BuildDrawn(level, perSide);
  game::LevelData* l = level.hub->LevelData();
  game::Humanoid* hurricane = l ? InTheThick(*l) : nullptr;
  if (!hurricane) {
    std::fprintf(stderr, "hurricane_shot: no friend on the arena\n");
    return 1;
  }
  hurricane->HurricanePU();
  level.Frames(frames);
  if (!engine::SavePng(file, kWidth, kHeight, engine::ReadPixels(kWidth, kHeight), &error)) {
    std::fprintf(stderr, "hurricane_shot: %s\n", error.c_str());
    return 1;
  }
  std::printf("hurricane_shot: %s, frame %d of the hurricane, %zu held\n", file.c_str(), frames,
              hurricane->hurricaneConnectedHumanoids.size());
  return 0;
}
