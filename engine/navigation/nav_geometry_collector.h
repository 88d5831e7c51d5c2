#pragma once
#include <cstdint>

#include "engine/navigation/nav_geometry.h"

namespace engine {

class Scene;

// Appends the world-space triangles of every enabled, non-trigger collider on an active object
// whose layer is in `layerMask` (bit n: layer n), leaving out colliders carried by an enabled
// dynamic (non-kinematic) body. Boxes, spheres and capsules go in as solids; mesh colliders as
// surfaces.
void CollectNavGeometry(const Scene& scene, std::uint32_t layerMask, NavGeometry& out);

}  // namespace engine
