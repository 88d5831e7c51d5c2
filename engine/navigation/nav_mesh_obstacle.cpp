#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/core/scene.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
  NavigationWorld::Get(scene()).Register(*this);
}

void NavMeshObstacle::OnDisable() {
  // No world is made just to say goodbye (the scene may be shutting down).
  if (auto* world = scene().GetSystem<NavigationWorld>()) world->Unregister(*this);
}

}  // namespace engine
