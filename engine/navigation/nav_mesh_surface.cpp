/*
 * Gathers collider triangles on the chosen layers and hands them to the scene's NavigationWorld,
 * which bakes and owns the surface. BuildNavMesh bakes during the call and PrepareNavMesh passes
 * the geometry on for a later one; both stop before reaching the world when nothing was collected.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/navigation_world.h"

#ifdef STICKFLING_NAV_COLLECT_COLLIDERS
#include "engine/navigation/nav_geometry_collector.h"
#endif

namespace engine {

namespace {
NavGeometry Collect(const Scene& scene, std::uint32_t layerMask) {
  NavGeometry geometry;
#ifdef STICKFLING_NAV_COLLECT_COLLIDERS
  CollectNavGeometry(scene, layerMask, geometry);
#else
  (void)scene;
  (void)layerMask;
  // The geometry stays empty in such a build, so BuildNavMesh() returns false and PrepareNavMesh()
  // does nothing.
  LogOnce(LogLevel::Error, "navigation.no_colliders",
          "NavMeshSurface: this build has no physics colliders to collect; pass geometry to "
          "BuildNavMesh(geometry)");
#endif
  return geometry;
}
}  // namespace

bool NavMeshSurface::BuildNavMesh() {
  const NavGeometry geometry = Collect(scene(), layerMask);
  if (geometry.empty()) {
    LogError("NavMeshSurface '" + gameObject().name() +
             "': no enabled solid colliders on the chosen layers; nothing to bake");
    return false;
  }
  return BuildNavMesh(geometry);
}

bool NavMeshSurface::BuildNavMesh(const NavGeometry& geometry) {
  return NavigationWorld::Get(scene()).Bake(geometry, settings);
}

void NavMeshSurface::PrepareNavMesh() {
  NavGeometry geometry = Collect(scene(), layerMask);
  if (geometry.empty()) return;
  NavigationWorld::Get(scene()).PrepareBake(std::move(geometry), settings);
}

void NavMeshSurface::RemoveData() {
  if (auto* world = scene().GetSystem<NavigationWorld>()) world->Clear();
}

// Goes through GetSystem, so asking in a scene without a world gives false.
bool NavMeshSurface::hasData() const {
  auto* world = scene().GetSystem<NavigationWorld>();
  return world && world->hasSurface();
}

}  // namespace engine
