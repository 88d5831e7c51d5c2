// clipdump: prints the bone angles of an animation clip, sampled over its length.
//   clipdump [--data DIR] [--skeleton NAME] [--step SECONDS] CLIP...
//   clipdump --list
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/animation/animation_library.h"
#include "engine/animation/clip_dump.h"

int main(int argc, char** argv) {
  std::string data = STICKFLING_ANIMATION_DIR;
  std::string skeleton = "Stickman";
  float step = 0.1f;
  bool list = false;
  std::vector<std::string> clips;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option given last, with no value after it, fails this test and falls through to the usage
    // message.
    if ((a == "--data" || a == "--skeleton" || a == "--step") && i + 1 < argc) {
      std::string v = argv[++i];
      if (a == "--data") data = v;
      if (a == "--skeleton") skeleton = v;
      // Text that is not a number gives 0, which the check after the loop rejects.
      if (a == "--step") step = std::strtof(v.c_str(), nullptr);
    } else if (a == "--list") {
      list = true;
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "usage: clipdump [--data DIR] [--skeleton NAME] [--step S] [--list] CLIP...\n";
      return 2;
    } else {
      clips.push_back(a);
    }
  }
  // Written as a negation so that NaN is refused too; step <= 0 would let it through.
  if (!(step > 0)) {
    std::cerr << "clipdump: --step must be above 0\n";
    return 2;
  }
  // Opened only after all arguments are read, so --data works at any position.
  engine::AnimationLibrary library(data);
  if (list) {
    for (const auto& n : library.clipNames()) std::cout << n << "\n";
    return 0;
  }
  const engine::SkeletonLayout* layout = library.Skeleton(skeleton);
  if (!layout) return 1;
  int failed = 0;
  for (const auto& name : clips) {
    auto clip = library.Clip(name);
    if (!clip) {
      // A clip that cannot be had does not stop the others from printing; it only turns the exit
      // code to 1, while usage errors return 2.
      ++failed;
      continue;
    }
    std::cout << engine::DumpClip(*clip, *layout, step);
  }
  return failed ? 1 : 0;
}
