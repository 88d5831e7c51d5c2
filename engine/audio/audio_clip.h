#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mono sound held in memory. Clips are shared: sources and the mixer keep them alive with
// shared pointers, so a clip outlives the objects that play it until its last voice ends.
struct AudioClip {
  std::string name;
  int sampleRate = 48000;      // [Units: Hz] [Limit: > 0]
  std::vector<float> samples;  // [Limit: -1..1]

  float length() const {  // [Units: s]
    return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f;
  }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
