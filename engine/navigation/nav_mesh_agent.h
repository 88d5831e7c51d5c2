#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavigationWorld;

// Walks its object over the scene's navigation surface. While the component is enabled and the
// object active it is one agent of the crowd (at most NavigationWorld::kMaxAgents); each frame
// the crowd steers it along its path, around other agents, and moves the object's transform
// there. A disabled agent neither moves nor steers its object, and leaves the crowd.
//
// If the object is moved by other code while the agent runs (root motion, a parent), the agent
// follows along the surface; a jump of more than 2 m places it anew, as Warp does. An enabled
// agent that is off the surface (none near, no surface yet, the crowd full) tries again when its
// object has moved, after each bake, and when a place in the crowd frees up.
//
// The settings are read every frame, so changing one mid-run takes effect at once.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // [Units: m/s] [Limit: >= 0] top speed along the path
  float acceleration = 8.0f;   // [Units: m/s^2] [Limit: >= 0] also the braking rate
  float angularSpeed = 120.f;  // [Units: degrees/s] [Limit: >= 0] turn rate towards the velocity
  // [Units: m] [Limit: >= 0] The agent brakes so as to come to rest this far (along the path)
  // from its goal, and stays there while the goal is no farther.
  float stoppingDistance = 0;
  float radius = 0.5f;         // [Units: m] [Limit: 0.05..3] for avoidance between agents
  float height = 2.0f;         // [Units: m] [Limit: > 0]
  float baseOffset = 0;        // [Units: m] the object's pivot above the surface point
  bool updateRotation = true;  // turn the object towards its velocity
  bool avoidance = true;       // steer around other agents
  bool isStopped = false;      // brake and hold; the path and destination are kept

  // Asks for a path to the surface point nearest `target`. False (nothing changes) when the
  // agent is not on the surface or `target` is not near it. Cheap to call every frame for a
  // moving target: a goal that moved less than a metre slides the path's end instead of
  // searching again.
  bool SetDestination(const Vec3& target);
  // The goal on the surface, as SetDestination found it; the object's position without one.
  Vec3 destination() const;
  bool hasDestination() const { return hasDestination_; }
  // True from SetDestination until the crowd has found the path.
  bool pathPending() const;
  // Forgets the destination; the agent brakes to a stop.
  void ResetPath();

  // [Units: m/s] Zero when not on the surface.
  Vec3 velocity() const;
  // Overrides the velocity now; zero stops the agent at once. It then accelerates again towards
  // its destination, if it has one and is not stopped.
  void SetVelocity(const Vec3& v);

  // Enabled, in the crowd, and standing on a polygon of the surface (a carve under its feet that
  // leaves no ground near it puts it off the surface until it is moved or warped).
  bool isOnNavMesh() const;
  // [Units: m] Along the path to the destination; 0 without one. Exact once the end of the path
  // is among the next corners; before that (a long path, a path still pending) it is a lower
  // bound, the way round the corners not yet known.
  float remainingDistance() const;

  // Moves the agent to the surface point nearest `position` at once, dropping its path. False
  // when no surface point is near: then nothing moves. A disabled agent moves its object
  // there (snapped to the surface when one is near) and returns whether it is on the surface.
  bool Warp(const Vec3& position);

  // The scene's navigation world; null while the scene has none.
  NavigationWorld* World() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;

  int crowdIndex_ = -1;  // slot in the crowd while on the surface
  bool hasDestination_ = false;
  Vec3 destination_{0, 0, 0};
  // The last point asked for and where on the surface it came to, for the surface version it was
  // asked on: a run towards a still goal asks for it every frame.
  Vec3 askedPoint_{0, 0, 0};
  Vec3 askedExtents_{0, 0, 0};
  Vec3 askedGoal_{0, 0, 0};
  unsigned askedVersion_ = 0;
  Vec3 writtenPosition_{0, 0, 0};  // where the agent last put the object
  Vec3 lastPlacementTry_{0, 0, 0};
  bool placementTried_ = false;
  bool registered_ = false;
  // The scene's world, once found: looking it up among the scene's systems on every query cost
  // more than most of the queries. A scene keeps its systems until it goes.
  mutable NavigationWorld* world_ = nullptr;
};

}  // namespace engine
