/*
 * Turns calls on an agent into reads and edits of its Detour crowd agent. Queries about crowd
 * state fetch the scene's world, then the crowd agent, and give false or zero when either is null.
 * SetDestination stores the goal and has the world request a path; progress is then read back from
 * the crowd agent. OnEnable registers the agent with the world and OnDisable takes it out.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <cassert>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/navigation/navigation_world_impl.h"

namespace engine {

using nav_detail::Ptr;
using nav_detail::ToVec3;

// A null result is not kept: an agent asked before the world exists looks again on the next call.
NavigationWorld* NavMeshAgent::World() const {
  if (!world_) world_ = scene().GetSystem<NavigationWorld>();
  return world_;
}

namespace {
NavigationWorld::Impl* WorldOf(const NavMeshAgent& a) {
  NavigationWorld* w = a.World();
  return w ? NavigationImplOf(*w) : nullptr;
}
}  // namespace

void NavMeshAgent::OnEnable() {
  NavigationWorld::Get(scene()).Register(*this);
}

void NavMeshAgent::OnDisable() {
  if (auto* world = scene().GetSystem<NavigationWorld>()) world->Unregister(*this);
}

namespace {
bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

bool NavMeshAgent::isOnNavMesh() const {
  NavigationWorld::Impl* w = WorldOf(*this);
  const dtCrowdAgent* ag = w ? w->CrowdAgent(*this) : nullptr;
  return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  NavigationWorld::Impl* w = WorldOf(*this);
  if (!w || !isOnNavMesh()) return false;
  // Where NDEBUG removes the assert, the test below still refuses the target before destination_
  // is touched.
  assert(Finite(target) && "NavMeshAgent::SetDestination: the target is not a finite point");
  if (!Finite(target)) return false;
  const Vec3 before = destination_;
  destination_ = target;
  // RequestTarget is handed only the agent, so the target must already stand in destination_; a
  // refusal puts the old goal back and leaves hasDestination_ as it was.
  if (!w->RequestTarget(*this)) {
    destination_ = before;
    return false;
  }
  hasDestination_ = true;
  return true;
}

Vec3 NavMeshAgent::destination() const {
  return hasDestination_ ? destination_ : transform().position();
}

bool NavMeshAgent::pathPending() const {
  NavigationWorld::Impl* w = WorldOf(*this);
  const dtCrowdAgent* ag = w ? w->CrowdAgent(*this) : nullptr;
  if (!ag || !hasDestination_) return false;
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  NavigationWorld::Impl* w = WorldOf(*this);
  if (w && w->CrowdAgent(*this)) w->crowd->resetMoveTarget(crowdIndex_);
}

Vec3 NavMeshAgent::velocity() const {
  NavigationWorld::Impl* w = WorldOf(*this);
  const dtCrowdAgent* ag = w ? w->CrowdAgent(*this) : nullptr;
  return ag ? ToVec3(ag->vel) : Vec3(0);
}

void NavMeshAgent::SetVelocity(const Vec3& v) {
  NavigationWorld::Impl* w = WorldOf(*this);
  dtCrowdAgent* ag = w ? w->EditableCrowdAgent(*this) : nullptr;
  assert(Finite(v) && "NavMeshAgent::SetVelocity: the velocity is not finite");
  if (!ag || !Finite(v)) return;
  // Detour keeps the actual, the avoidance-adjusted and the desired velocity apart; all three are
  // set so that none still holds the old motion.
  dtVcopy(ag->vel, Ptr(v));
  dtVcopy(ag->nvel, Ptr(v));
  dtVcopy(ag->dvel, Ptr(v));
}

float NavMeshAgent::remainingDistance() const {
  NavigationWorld::Impl* w = WorldOf(*this);
  const dtCrowdAgent* ag = w ? w->CrowdAgent(*this) : nullptr;
  if (!ag || !hasDestination_) return 0;
  return RemainingAlongCorners(*ag);
}

bool NavMeshAgent::Warp(const Vec3& position) {
  assert(Finite(position) && "NavMeshAgent::Warp: the position is not a finite point");
  if (!Finite(position)) return false;
  NavigationWorld::Impl* w = WorldOf(*this);
  dtPolyRef ref = 0;
  Vec3 onSurface = position;
  const Vec3 feet = position - Vec3(0, baseOffset, 0);
  // The search starts at the feet: with baseOffset 1 and position.y 3 it looks around y = 2, and
  // ground found at 1.9 puts the pivot at 2.9.
  const bool near = w && w->Nearest(feet, AgentPlacementExtents(*this), ref, onSurface);
  if (!registered_) {
    // A disabled agent: the object goes there, so that it stands there once enabled again.
    transform().SetPosition(near ? onSurface + Vec3(0, baseOffset, 0) : position);
    return near;
  }
  // Past this line w is not null, because near is true only when w was.
  if (!near) return false;
  hasDestination_ = false;
  transform().SetPosition(onSurface + Vec3(0, baseOffset, 0));
  return w->Place(*this);
}

}  // namespace engine
