#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

// The triangles a navigation surface is baked from, in world space. [Units: m]
// A triangle (a, b, c) faces the side its normal cross(b - a, c - a) points to; only faces turned
// up (within the surface's max slope) are walked on.
struct NavGeometry {
  // A run of triangles that together close a convex solid (a box, a capsule). The inside of a
  // solid is filled when baking, so the floor under a tall box is not an unreachable island.
  struct Solid {
    int firstTriangle = 0;
    int triangleCount = 0;
    bool operator==(const Solid&) const = default;
  };

  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three per triangle, into `vertices`
  std::vector<Solid> solids;

  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  bool empty() const { return indices.empty(); }
  void Clear();

  // Appends triangles given the same way as `vertices`/`indices`; `solid` when they close a
  // convex shape. Indices out of range are a programmer's mistake (assert).
  void Append(const std::vector<Vec3>& moreVertices, const std::vector<int>& moreIndices,
              bool solid);
  // A closed box of full size `size` centred at `center`. [Units: m] [Limit: size > 0]
  void AddBox(const Vec3& center, const Vec3& size, const Quat& rotation = IdentityQuat());
  // One flat quad facing up, corners at (minX, y, minZ) and (maxX, y, maxZ).
  void AddFloor(float minX, float minZ, float maxX, float maxZ, float y = 0);

  // Smallest box around every vertex; false when there are none.
  bool Bounds(Vec3& min, Vec3& max) const;

  // The very same triangles, bit for bit: a bake of either gives the same surface.
  bool operator==(const NavGeometry&) const = default;
};

// How a surface is baked, in the agent's terms. Defaults fit a stickman of 2 m.
struct NavBakeSettings {
  float agentRadius = 0.5f;  // [Units: m] [Limit: 0..5] clearance kept from walls
  float agentHeight = 2.0f;  // [Units: m] [Limit: 0..20] headroom needed to walk under something
  float maxSlope = 45.0f;    // [Units: degrees] [Limit: 0..89] steepest walkable face
  float stepHeight = 0.4f;   // [Units: m] [Limit: 0..agentHeight] highest ledge walked up
  float cellSize = 0.25f;    // [Units: m] [Limit: 0.05..2] horizontal grain of the bake
  float cellHeight = 0.1f;   // [Units: m] [Limit: 0.02..1] vertical grain of the bake
  // [Limit: 16..255, and tileCells + 2 * (agentRadius / cellSize + 3) <= 255] tile edge in cells;
  // a carved obstacle rebuilds the tiles it touches.
  int tileCells = 48;

  bool operator==(const NavBakeSettings&) const = default;
};

}  // namespace engine
