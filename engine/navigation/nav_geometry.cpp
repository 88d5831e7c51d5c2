/*
 * Collects world-space triangles into one shared vertex and index list. The box and floor builders
 * make their corners and winding, then go through Append, which shifts indices and records closed
 * solids as triangle ranges.
 */
#include "engine/navigation/nav_geometry.h"

#include <cassert>

namespace engine {

void NavGeometry::Clear() {
  vertices.clear();
  indices.clear();
  solids.clear();
}

void NavGeometry::Append(const std::vector<Vec3>& moreVertices, const std::vector<int>& moreIndices,
                         bool solid) {
  assert(moreIndices.size() % 3 == 0 && "NavGeometry::Append: indices come three per triangle");
  // Both starts are read before anything is added: with 8 vertices present, a new index 2 becomes
  // 10.
  const int base = static_cast<int>(vertices.size());
  const int firstTriangle = triangleCount();
  vertices.insert(vertices.end(), moreVertices.begin(), moreVertices.end());
  for (int i : moreIndices) {
    assert(i >= 0 && i < static_cast<int>(moreVertices.size()) &&
           "NavGeometry::Append: an index points past the vertices given with it");
    indices.push_back(base + i);
  }
  const int added = static_cast<int>(moreIndices.size() / 3);
  if (solid && added > 0) solids.push_back({firstTriangle, added});
}

void NavGeometry::AddBox(const Vec3& center, const Vec3& size, const Quat& rotation) {
  const Vec3 h = size * 0.5f;
  std::vector<Vec3> v;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the +x, +y and +z side: corner 5 is (+x, -y, +z). The face table
    // below depends on this numbering.
    const Vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    v.push_back(center + rotation * local);
  }
  // Each face wound so that cross(b - a, c - a) points out of the box.
  const std::vector<int> idx = {
      2, 6, 7, 2, 7, 3,  // +y
      0, 1, 5, 0, 5, 4,  // -y
      1, 3, 7, 1, 7, 5,  // +x
      0, 4, 6, 0, 6, 2,  // -x
      4, 5, 7, 4, 7, 6,  // +z
      0, 2, 3, 0, 3, 1,  // -z
  };
  Append(v, idx, true);
}

void NavGeometry::AddFloor(float minX, float minZ, float maxX, float maxZ, float y) {
  const std::vector<Vec3> v = {{minX, y, minZ}, {maxX, y, minZ}, {maxX, y, maxZ}, {minX, y, maxZ}};
  // Wound to face +y as long as min is below max on both axes; not solid, since a single sheet
  // encloses nothing.
  Append(v, {0, 3, 2, 0, 2, 1}, false);
}

bool NavGeometry::Bounds(Vec3& min, Vec3& max) const {
  // With no vertices, min and max are left untouched.
  if (vertices.empty()) return false;
  min = max = vertices.front();
  for (const Vec3& p : vertices) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  return true;
}

}  // namespace engine
