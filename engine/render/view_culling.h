#pragma once
// Which boxes a camera cannot see, so that their meshes are not sent to be drawn.
#include "engine/core/math.h"

namespace engine {

// True when the box `lo`..`hi` in the space `viewProj` projects from lies wholly outside one
// side of the view volume (a GL clip-space test). A box that only crosses sides of it stays in:
// the test never drops what could be seen.
bool OutsideView(const Mat4& viewProj, const Vec3& lo, const Vec3& hi);

// The box round the box `lo`..`hi` of a mesh's own space once `model` places it in the world.
void WorldBounds(const Mat4& model, const Vec3& lo, const Vec3& hi, Vec3& worldLo, Vec3& worldHi);

// [Units: px] How many pixels `worldSize` metres span at `depth` metres in front of a camera of
// `fieldOfView` degrees (vertical) drawing `viewportHeight` pixels. At or behind the camera it
// is taken as huge, so nothing there is drawn coarser.
float PixelsAcross(float worldSize, float depth, float fieldOfView, float viewportHeight);

}  // namespace engine
