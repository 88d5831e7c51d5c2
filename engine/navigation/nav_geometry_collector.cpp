#include "engine/navigation/nav_geometry_collector.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
// Colliders carried by a dynamic body move on their own; baking them would leave stale holes.
bool MovesByPhysics(const Collider& c) {
  const Rigidbody* body = c.gameObject().GetComponentInParent<Rigidbody>();
  return body && body->enabled() && !body->isKinematic();
}
// An arena replaced this frame is still in the scene until the frame ends; its parts are not
// the surface's any more.
bool GoingAway(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (o->isDestroying()) return true;
  }
  return false;
}
}  // namespace

void CollectNavGeometry(const Scene& scene, std::uint32_t layerMask, NavGeometry& out) {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  // Only active objects' enabled colliders are found.
  for (const Collider* c : scene.FindObjectsOfType<Collider>()) {
    const int layer = c->gameObject().layer();
    if (c->isTrigger || !(layerMask & (1u << layer)) || MovesByPhysics(*c) ||
        GoingAway(c->gameObject())) {
      continue;
    }
    vertices.clear();
    indices.clear();
    c->AppendWorldTriangles(vertices, indices);
    // A mesh need not be closed or convex; the primitive shapes are both.
    const bool solid = dynamic_cast<const MeshCollider*>(c) == nullptr;
    out.Append(vertices, indices, solid);
  }
}

}  // namespace engine
