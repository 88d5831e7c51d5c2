#pragma once
// What the pixels of a box can go without, worked out once for the box: a software renderer
// pays every feature of a program on every pixel, so a part that needs less is drawn with less.
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Box3 {
  Vec3 lo, hi;
};

// A mesh's box as an affine map places it: its centre, its three half edges, and the box round
// it on the map's axes.
struct PlacedBox {
  Vec3 centre{0};
  Vec3 half[3] = {Vec3(0), Vec3(0), Vec3(0)};
  Box3 bounds{Vec3(0), Vec3(0)};
};
PlacedBox PlaceBox(const Mat4& affine, const Vec3& lo, const Vec3& hi);

// True when some of the box `lo`..`hi` (world) may lie beyond `fogStart` metres from `eye`, so
// that linear fog may tint it. Nearer, the fog's factor is 0 on every pixel of it.
bool FogCanReach(const Vec3& eye, const Vec3& lo, const Vec3& hi, float fogStart);

// True when a shadow may fall on `receiver`, both boxes placed in the shadow map's texture
// space (0..1 on each axis, depth growing away from the light): when some caster's box, as the
// light sees it, overlaps the receiver's within `margin` (the filter's reach) and lies nearer
// the light than the receiver's far side. A box that reaches the map's far plane counts as
// reached: the map holds nothing beyond it.
bool ShadowCanReach(const std::vector<PlacedBox>& casters, const PlacedBox& receiver, float margin);

}  // namespace engine
