#pragma once
#include <string>
#include <vector>

namespace engine {

// 16-bit PCM WAV bytes of interleaved float samples, for listening to a mix rendered without a
// speaker. Samples outside -1..1 are clamped. [Limit: sampleRate > 0, channels 1..8]
std::string EncodeWav(const std::vector<float>& interleaved, int sampleRate, int channels);

}  // namespace engine
