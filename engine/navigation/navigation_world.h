#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/navigation/nav_debug_lines.h"
#include "engine/navigation/nav_geometry.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class Scene;

enum class NavPathStatus {
  None,      // no surface, or an end is not near it
  Partial,   // the goal cannot be reached; the path ends at the closest reachable point
  Complete,  // the path reaches the goal
};

// The scene's navigation: one baked surface (a tiled Detour mesh with its tile cache, so
// obstacles can be carved at run time) and the crowd that moves every enabled agent over it.
// Agents and obstacles register themselves while they are enabled. Each frame, after Update
// and the frame's routines, the carved tiles are refreshed, the crowd steps by the scaled frame
// time and every agent's object is moved to its agent.
class NavigationWorld : public SceneSystem {
 public:
  static constexpr int kMaxAgents = 64;  // the crowd's size unless SetCrowdCapacity says otherwise

  explicit NavigationWorld(Scene& scene);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // The scene's navigation, added on first use.
  static NavigationWorld& Get(Scene& scene);

  // Replaces the surface with one baked from `geometry`. On failure (reported, with the reason)
  // the surface there was before stays. Enabled agents are placed on the new surface where
  // they stand, and obstacles are carved into it again.
  // A bake of the same geometry and settings prepared ahead (PrepareBake) is taken instead,
  // waiting for it if it is not done yet; the surface is the same either way.
  bool Bake(const NavGeometry& geometry, const NavBakeSettings& settings);
  // Starts baking `geometry` off the main thread (where the build has no threads: at the Bake
  // that takes it), so that the Bake of the same geometry later costs the frame only the swap.
  // Replaces an earlier prepared bake; a Bake of other geometry drops it.
  void PrepareBake(NavGeometry geometry, const NavBakeSettings& settings);
  // True while a prepared bake waits to be taken.
  bool hasPreparedBake() const;
  // How many agents the crowd holds from the next bake on. [Limit: 1..4096]
  void SetCrowdCapacity(int agents);
  int crowdCapacity() const;
  // Removes the surface: every agent is off it until the next bake.
  void Clear();
  bool hasSurface() const;
  int polygonCount() const;
  // The settings of the current surface (the defaults when there is none).
  const NavBakeSettings& settings() const;

  // The closest point of the surface within `maxDistance` of `point`. [Units: m]
  bool SamplePosition(const Vec3& point, float maxDistance, Vec3& onSurface) const;
  // Corners of the shortest way over the surface, `from` first and the (reached) goal last.
  NavPathStatus CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

  int agentCount() const;  // agents on the surface now
  // Cuts the surface holds now, counting those still being given back. [Limit: <= 128]
  int carvingSlotsInUse() const;
  NavDebugLines DebugLines() const;

  void AfterUpdate(float deltaTime) override;

  // Opaque: the Detour state lives in engine/navigation's own files.
  struct Impl;

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;
  // The scene's navigation state, or null when it has none yet.
  friend Impl* NavigationImplOf(const Scene& scene);
  friend Impl* NavigationImplOf(const NavigationWorld& world);

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void Register(NavMeshObstacle& obstacle);
  void Unregister(NavMeshObstacle& obstacle);

  Scene& scene_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
