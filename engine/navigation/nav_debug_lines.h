#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

// What a debug view of navigation draws, as plain line segments in world space. [Units: m]
// Filled on request by NavigationWorld::DebugLines(); the renderer decides colours and toggles.
struct NavDebugLines {
  struct Segment {
    Vec3 a;
    Vec3 b;
  };
  // Outlines of every polygon of the surface, lifted a little so they show over the floor.
  std::vector<Segment> surface;
  // For each agent on the surface: from its position through the corners it steers to.
  std::vector<Segment> agentPaths;
  // Outlines (at their base) of the obstacles carved into the surface.
  std::vector<Segment> obstacles;
};

}  // namespace engine
