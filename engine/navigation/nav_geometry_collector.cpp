#include "engine/navigation/nav_geometry_collector.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"

namespace engine {

void CollectNavGeometry(const Scene& scene, std::uint32_t layerMask, NavGeometry& out) {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  for (const Collider* c : scene.FindObjectsOfType<Collider>()) {
    const int layer = c->gameObject().layer();
    if (c->isTrigger || !(layerMask & (1u << layer))) continue;
    vertices.clear();
    indices.clear();
    c->AppendWorldTriangles(vertices, indices);
    // A mesh need not be closed or convex; the primitive shapes are both.
    const bool solid = dynamic_cast<const MeshCollider*>(c) == nullptr;
    out.Append(vertices, indices, solid);
  }
}

}  // namespace engine
