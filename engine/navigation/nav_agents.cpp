// The crowd side of NavigationWorld: placing agents, steering them, moving their objects.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world_impl.h"

namespace engine {

using nav_detail::PointAt;
using nav_detail::Ptr;
using nav_detail::ToVec3;

namespace {
// Below this speed an agent is not turned: its heading would flicker.
constexpr float kTurnMinSpeed = 0.05f;
// Speed kept while braking into the stopping distance, so the last centimetres do not take ages.
constexpr float kCreepSpeed = 0.5f;
// Closer than this to where it should stop, an agent counts as arrived. [Units: m]
constexpr float kArrivalTolerance = 0.02f;
// A new goal this close to the old one changes nothing; up to kSlideGoal away the end of the
// path slides along the surface instead of a new search. [Units: m]
constexpr float kSameGoal = 0.01f;
constexpr float kSlideGoal = 1.0f;
}  // namespace

Vec3 AgentPlacementExtents(const NavMeshAgent& a) {
  const float h = std::max(2.0f * a.radius, 1.0f);
  return {h, std::max(a.height, 1.0f), h};
}

Vec3 DestinationExtents(const NavMeshAgent& a) {
  // Wide enough to reach the rim of an obstacle's cut when the goal is the obstacle itself.
  const float h = std::max(4.0f * a.radius, 3.0f);
  return {h, 4.0f, h};
}

float RemainingAlongCorners(const dtCrowdAgent& ag) {
  if (ag.targetState == DT_CROWDAGENT_TARGET_NONE ||
      ag.targetState == DT_CROWDAGENT_TARGET_FAILED ||
      ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
    return 0;
  }
  float d = 0;
  Vec3 p = ToVec3(ag.npos);
  for (int i = 0; i < ag.ncorners; ++i) {
    const Vec3 c = ToVec3(PointAt(ag.cornerVerts, i));
    d += glm::distance(p, c);
    p = c;
  }
  // A path still being searched ends early; what lies beyond is at least the straight way.
  return d + glm::distance(p, ToVec3(ag.targetPos));
}

// --- Placement ---------------------------------------------------------------------------------

dtCrowdAgentParams NavigationWorld::Impl::ParamsFor(const NavMeshAgent& a, float maxSpeed) const {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(a.radius, 0.05f, nav_detail::kMaxAgentRadius);
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = std::max(maxSpeed, 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (a.avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

bool NavigationWorld::Impl::Place(NavMeshAgent& a) {
  Unplace(a);
  const Vec3 feet = a.transform().position() - Vec3(0, a.baseOffset, 0);
  a.placementTried_ = true;
  a.lastPlacementTry_ = feet;
  if (!crowd) return false;
  dtPolyRef ref;
  Vec3 onSurface;
  if (!Nearest(feet, AgentPlacementExtents(a), ref, onSurface)) return false;
  const dtCrowdAgentParams params = ParamsFor(a, a.speed);
  const int index = crowd->addAgent(Ptr(onSurface), &params);
  if (index < 0) {
    LogOnce(LogLevel::Warning, "navigation.crowd_full",
            "Navigation: more than 64 agents are enabled; '" + a.gameObject().name() +
                "' and any further ones stay off the surface");
    return false;
  }
  a.crowdIndex_ = index;
  a.writtenPosition_ = a.transform().position();
  if (a.hasDestination_ && !RequestTarget(a)) a.hasDestination_ = false;
  return true;
}

void NavigationWorld::Impl::Unplace(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0 && crowd) crowd->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
}

void NavigationWorld::Impl::UnplaceAll() {
  for (NavMeshAgent* a : agents) {
    Unplace(*a);
    a->placementTried_ = false;
  }
}

const dtCrowdAgent* NavigationWorld::Impl::CrowdAgent(const NavMeshAgent& a) const {
  if (a.crowdIndex_ < 0 || !crowd) return nullptr;
  const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex_);
  return ag && ag->active ? ag : nullptr;
}

dtCrowdAgent* NavigationWorld::Impl::EditableCrowdAgent(const NavMeshAgent& a) {
  if (a.crowdIndex_ < 0 || !crowd) return nullptr;
  dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
  return ag && ag->active ? ag : nullptr;
}

bool NavigationWorld::Impl::RequestTarget(NavMeshAgent& a) {
  dtCrowdAgent* ag = EditableCrowdAgent(a);
  if (!ag) return false;
  const Vec3 extents = DestinationExtents(a);
  // The same point on an unchanged surface comes to the same goal; a path already heading there
  // needs nothing, and the surface search is most of what an unchanged goal costs.
  if (a.hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
      a.askedVersion_ == surfaceVersion && a.askedPoint_ == a.destination_ &&
      a.askedExtents_ == extents &&
      glm::distance(ToVec3(ag->targetPos), a.askedGoal_) < kSameGoal) {
    a.destination_ = a.askedGoal_;
    return true;
  }
  dtPolyRef ref;
  Vec3 goal;
  const Vec3 asked = a.destination_;
  if (!Nearest(asked, extents, ref, goal)) return false;
  a.askedPoint_ = asked;
  a.askedExtents_ = extents;
  a.askedGoal_ = goal;
  a.askedVersion_ = surfaceVersion;
  a.destination_ = goal;
  if (a.hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    const Vec3 current = ToVec3(ag->targetPos);
    const float moved = glm::distance(current, goal);
    if (moved < kSameGoal) return true;
    // The slide stops at walls; ending anywhere but at the goal means a search is needed.
    if (moved < kSlideGoal &&
        ag->corridor.moveTargetPosition(Ptr(goal), surface->query(), &surface->filter()) &&
        dtVdist2D(ag->corridor.getTarget(), Ptr(goal)) < kSameGoal) {
      dtVcopy(ag->targetPos, ag->corridor.getTarget());
      ag->targetRef = ag->corridor.getLastPoly();
      a.destination_ = ToVec3(ag->targetPos);
      return true;
    }
  }
  return crowd->requestMoveTarget(a.crowdIndex_, ref, Ptr(goal));
}

// --- The frame ---------------------------------------------------------------------------------

void NavigationWorld::AfterUpdate(float deltaTime) {
  if (!impl_->surface) return;
  impl_->FollowObjects();
  impl_->RefreshCarving(deltaTime);
  if (!impl_->crowd || deltaTime <= 0) return;
  impl_->SteerAgents();
  impl_->crowd->update(deltaTime, nullptr);
  impl_->MoveObjects(deltaTime);
}

// Objects moved by other code since the agents last put them: the agents go with them.
void NavigationWorld::Impl::FollowObjects() {
  const float moved2 = 1e-6f;  // [Units: m^2]
  for (NavMeshAgent* a : agents) {
    const Vec3 now = a->transform().position();
    if (a->crowdIndex_ < 0) {
      if (!a->placementTried_ ||
          glm::distance(now - Vec3(0, a->baseOffset, 0), a->lastPlacementTry_) > 0.1f) {
        Place(*a);
      }
      continue;
    }
    const Vec3 delta = now - a->writtenPosition_;
    if (glm::dot(delta, delta) <= moved2) continue;
    if (glm::length(delta) > nav_detail::kFollowLimit) {
      Place(*a);
      continue;
    }
    dtCrowdAgent* ag = EditableCrowdAgent(*a);
    if (!ag) continue;
    const Vec3 feet = now - Vec3(0, a->baseOffset, 0);
    // The crowd refreshes the agent's nearby walls once it has moved far enough from where it
    // last gathered them; a follow within the limit is no reason to gather them every frame.
    if (ag->corridor.movePosition(Ptr(feet), surface->query(), &surface->filter())) {
      dtVcopy(ag->npos, ag->corridor.getPos());
    }
    a->writtenPosition_ = now;
  }
}

namespace {

// Top speed for this frame: braking so the agent comes to rest at its stopping distance.
float BrakedSpeed(const NavMeshAgent& a, const dtCrowdAgent& ag) {
  const float speed = std::max(a.speed, 0.0f);
  if (a.isStopped || !a.hasDestination()) return 0;
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return speed;
  const float left = RemainingAlongCorners(ag) - a.stoppingDistance;
  if (left <= kArrivalTolerance) return 0;
  const float braking = std::sqrt(2.0f * std::max(a.acceleration, 0.0f) * left);
  return std::min(speed, std::max(braking, std::min(kCreepSpeed, speed)));
}

// The crowd slows an agent linearly over its last two radii on top of our braking; this is the
// factor it applies, so that it can be undone.
float CrowdSlowdown(const dtCrowdAgent& ag) {
  const float range = ag.params.radius * 2.0f;
  if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return 1;
  const float d = dtVdist2D(ag.npos, PointAt(ag.cornerVerts, ag.ncorners - 1));
  return std::clamp(d / range, 0.05f, 1.0f);
}

}  // namespace

void NavigationWorld::Impl::SteerAgents() {
  for (NavMeshAgent* a : agents) {
    const dtCrowdAgent* ag = CrowdAgent(*a);
    if (!ag) continue;
    const float slowdown = CrowdSlowdown(*ag);
    dtCrowdAgentParams params = ParamsFor(*a, BrakedSpeed(*a, *ag) / slowdown);
    // Near the goal, wall avoidance would keep the agent a radius off a goal at the rim of the
    // surface (the rim already lies a radius from the wall), and it would creep for seconds.
    // An agent held to no speed gets no velocity from either, only the full cost of sampling.
    if (slowdown < 1 || params.maxSpeed <= 0)
      params.updateFlags &= ~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION);
    crowd->updateAgentParameters(a->crowdIndex_, &params);
  }
}

void NavigationWorld::Impl::MoveObjects(float deltaTime) {
  for (NavMeshAgent* a : agents) {
    const dtCrowdAgent* ag = CrowdAgent(*a);
    if (!ag) continue;
    Transform& t = a->transform();
    t.SetPosition(ToVec3(ag->npos) + Vec3(0, a->baseOffset, 0));
    a->writtenPosition_ = t.position();
    const Vec3 flat(ag->vel[0], 0, ag->vel[2]);
    if (a->updateRotation && a->angularSpeed > 0 && glm::length(flat) > kTurnMinSpeed) {
      t.SetRotation(RotateTowards(t.rotation(), LookRotation(flat), a->angularSpeed * deltaTime));
    }
  }
}

}  // namespace engine
