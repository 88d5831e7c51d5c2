#pragma once
// Text samples of a clip on a skeleton, so poses can be checked without a window.
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton.h"

namespace engine {

// Plays `clip` on a fresh skeleton built from `layout` and writes, every `step` seconds
// [Limit: > 0], one line per bone: its local Euler angles (degrees, in -180..180) and the world
// position of its far end, with the hips' rest spot at the origin. Events are listed where
// they fall.
std::string DumpClip(const AnimationClip& clip, const SkeletonLayout& layout, float step);

}  // namespace engine
