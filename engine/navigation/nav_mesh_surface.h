#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/navigation/nav_geometry.h"

namespace engine {

// The scene's walkable surface, baked at run time. BuildNavMesh() collects the triangles of the
// enabled, solid (non-trigger) colliders on the chosen layers, except those carried by a dynamic
// body, and bakes them into the scene's NavigationWorld; RemoveData() empties it. Agents already
// in the scene find the new surface. The colliders' transforms are read as they are at the call.
class NavMeshSurface : public Component {
 public:
  NavBakeSettings settings;
  // Bit n set: colliders of objects on layer n are collected. [Limit: layers 0..31]
  std::uint32_t layerMask = 0xffffffffu;

  // Collects the scene's geometry and bakes it. False (reported) when nothing walkable was
  // found; the previous surface then stays.
  bool BuildNavMesh();
  // Bakes given geometry instead of the scene's colliders.
  bool BuildNavMesh(const NavGeometry& geometry);
  // Collects the scene's geometry now and starts baking it off the main thread. A later
  // BuildNavMesh() that finds the very same geometry takes that surface instead of baking on
  // the frame; one that finds other geometry bakes it as before. Nothing happens when nothing
  // walkable is there yet.
  void PrepareNavMesh();
  void RemoveData();
  bool hasData() const;
};

}  // namespace engine
