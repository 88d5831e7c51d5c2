#pragma once
// Private to engine/navigation: the state behind NavigationWorld, shared by its .cpp files.
#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/nav_surface_data.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

namespace nav_detail {
struct CrowdDeleter {
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
// Crowd-wide limit on an agent's radius; it sizes the crowd's neighbour grid.
inline constexpr float kMaxAgentRadius = 3.0f;
// A move of the object by other code farther than this places the agent anew.
inline constexpr float kFollowLimit = 2.0f;

struct BakeResult {
  std::unique_ptr<NavSurfaceData> surface;
  std::string error;
};
// A bake started ahead of its use; `result` is ready once the worker is done.
struct PreparedBake {
  NavGeometry geometry;
  NavBakeSettings settings;
  std::future<BakeResult> result;
};
}  // namespace nav_detail

struct NavigationWorld::Impl {
  std::unique_ptr<nav_detail::NavSurfaceData> surface;
  std::unique_ptr<dtCrowd, nav_detail::CrowdDeleter> crowd;
  std::vector<NavMeshAgent*> agents;        // enabled agents, on the surface or not
  std::vector<NavMeshObstacle*> obstacles;  // enabled obstacles
  NavBakeSettings defaultSettings;
  // Cuts whose removal the cache could not take yet (its request queue was full).
  std::vector<dtObstacleRef> pendingRemovals;
  std::unique_ptr<nav_detail::PreparedBake> prepared;
  int crowdCapacity = NavigationWorld::kMaxAgents;
  // Counts changes of the surface: a new bake, or the tile cache at work on cuts. Asked the same
  // point of the same surface, Nearest answers the same, so an answer may be kept until then.
  unsigned surfaceVersion = 1;
  // The tile cache has no cut requests or tile rebuilds left over from its last update.
  bool cacheIdle = false;

  // Puts an agent into the crowd at its object's position; false when no surface point is
  // near or the crowd is full.
  bool Place(NavMeshAgent& agent);
  void Unplace(NavMeshAgent& agent);
  void UnplaceAll();
  void ForgetCarving();
  bool CreateCrowd();

  // Nearest surface point within the box `halfExtents` around `p`.
  bool Nearest(const Vec3& p, const Vec3& halfExtents, dtPolyRef& ref, Vec3& onSurface) const;
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
  dtCrowdAgent* EditableCrowdAgent(const NavMeshAgent& agent);
  bool RequestTarget(NavMeshAgent& agent);
  dtCrowdAgentParams ParamsFor(const NavMeshAgent& agent, float maxSpeed) const;

  // Phases of a frame, in order.
  void FollowObjects();
  void RefreshCarving(float deltaTime);
  void SteerAgents();
  void MoveObjects(float deltaTime);

  bool Carve(NavMeshObstacle& obstacle);
  void Uncarve(NavMeshObstacle& obstacle);
};

NavigationWorld::Impl* NavigationImplOf(const Scene& scene);
NavigationWorld::Impl* NavigationImplOf(const NavigationWorld& world);

// Extents used to find the surface under an agent and near a destination. [Units: m]
Vec3 AgentPlacementExtents(const NavMeshAgent& agent);
Vec3 DestinationExtents(const NavMeshAgent& agent);
float RemainingAlongCorners(const dtCrowdAgent& ag);

}  // namespace engine
