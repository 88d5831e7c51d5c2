#include "engine/navigation/navigation_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_world_impl.h"

namespace engine {

using nav_detail::PointAt;
using nav_detail::Ptr;
using nav_detail::ToVec3;

namespace {
constexpr int kMaxPathPolys = 512;
constexpr int kMaxSearchNodes = 4096;
constexpr float kDebugLift = 0.05f;
// [Units: m] Half width of the first, small search box of a nearest-point query.
constexpr float kSmallSearch = 0.1f;
}  // namespace

NavigationWorld::NavigationWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {}

NavigationWorld::~NavigationWorld() {
  // Components normally leave first; any still registered must not point at a dead world.
  for (NavMeshAgent* a : impl_->agents) {
    a->crowdIndex_ = -1;
    a->registered_ = false;
  }
  for (NavMeshObstacle* o : impl_->obstacles) {
    o->carvedRef_ = 0;
    o->registered_ = false;
  }
}

NavigationWorld& NavigationWorld::Get(Scene& scene) {
  if (auto* world = scene.GetSystem<NavigationWorld>()) return *world;
  return *scene.AddSystem<NavigationWorld>(scene);
}

NavigationWorld::Impl* NavigationImplOf(const Scene& scene) {
  auto* world = scene.GetSystem<NavigationWorld>();
  return world ? world->impl_.get() : nullptr;
}

NavigationWorld::Impl* NavigationImplOf(const NavigationWorld& world) {
  return world.impl_.get();
}

// --- Surface -----------------------------------------------------------------------------------

namespace {
nav_detail::BakeResult BakeNow(const NavGeometry& geometry, const NavBakeSettings& settings) {
  nav_detail::BakeResult r;
  r.surface = nav_detail::NavSurfaceData::Bake(geometry, settings, r.error);
  return r;
}
}  // namespace

void NavigationWorld::PrepareBake(NavGeometry geometry, const NavBakeSettings& settings) {
  auto prepared = std::make_unique<nav_detail::PreparedBake>();
  prepared->geometry = std::move(geometry);
  prepared->settings = settings;
#ifdef __EMSCRIPTEN__
  constexpr auto kPolicy = std::launch::deferred;  // the web build runs on one thread
#else
  constexpr auto kPolicy = std::launch::async;
#endif
  // The worker reads only the prepared copy, which lives until its result is taken.
  const nav_detail::PreparedBake& in = *prepared;
  prepared->result = std::async(kPolicy, [&in] { return BakeNow(in.geometry, in.settings); });
  impl_->prepared = std::move(prepared);
}

bool NavigationWorld::hasPreparedBake() const {
  return impl_->prepared != nullptr;
}

bool NavigationWorld::Bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
  std::unique_ptr<nav_detail::PreparedBake> prepared = std::move(impl_->prepared);
  const bool match = prepared && prepared->settings == settings && prepared->geometry == geometry;
  nav_detail::BakeResult result = match ? prepared->result.get() : BakeNow(geometry, settings);
  prepared.reset();  // a bake of other geometry still running is waited for here
  std::string& error = result.error;
  auto baked = std::move(result.surface);
  if (!baked) {
    LogError("Navigation bake failed: " + error +
             (impl_->surface ? "; the previous surface stays" : "; there is no surface"));
    return false;
  }
  impl_->UnplaceAll();
  impl_->ForgetCarving();
  impl_->crowd.reset();
  impl_->surface = std::move(baked);
  if (!impl_->CreateCrowd()) {
    LogError("Navigation: the crowd could not be created; agents stay off the surface");
    return true;
  }
  for (NavMeshAgent* a : impl_->agents) impl_->Place(*a);
  for (NavMeshObstacle* o : impl_->obstacles) o->dirty_ = true;
  // Carve at once, so a path asked for right after the bake already goes round obstacles.
  impl_->RefreshCarving(0);
  return true;
}

void NavigationWorld::Clear() {
  impl_->UnplaceAll();
  impl_->ForgetCarving();
  impl_->crowd.reset();
  impl_->surface.reset();
}

void NavigationWorld::SetCrowdCapacity(int agents) {
  impl_->crowdCapacity = std::clamp(agents, 1, 4096);
}

int NavigationWorld::crowdCapacity() const {
  return impl_->crowdCapacity;
}

bool NavigationWorld::hasSurface() const {
  return impl_->surface != nullptr;
}

int NavigationWorld::polygonCount() const {
  return impl_->surface ? impl_->surface->polygonCount() : 0;
}

const NavBakeSettings& NavigationWorld::settings() const {
  return impl_->surface ? impl_->surface->settings() : impl_->defaultSettings;
}

bool NavigationWorld::Impl::CreateCrowd() {
  crowd.reset(dtAllocCrowd());
  if (!crowd || !crowd->init(crowdCapacity, nav_detail::kMaxAgentRadius, surface->mesh())) {
    crowd.reset();
    return false;
  }
  // Fewer velocity samples than Detour's default: plenty for stickmen, and 40 agents stay cheap.
  dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  crowd->setObstacleAvoidanceParams(0, &p);
  *crowd->getEditableFilter(0) = surface->filter();
  return true;
}

bool NavigationWorld::Impl::Nearest(const Vec3& p, const Vec3& halfExtents, dtPolyRef& ref,
                                    Vec3& onSurface) const {
  ref = 0;
  if (!surface) return false;
  float nearest[3];
  const dtNavMeshQuery& query = *surface->query();
  // Most points asked about stand on the surface. Detour ranks a polygon under the point within
  // climbing height as nearest outright, and the polygons a small box meets are visited in the
  // same order as in the large box: when the small box finds such a polygon, it is the one the
  // large box would find, at a fraction of the polygons tested.
  const float climb = surface->settings().stepHeight;
  const Vec3 small = glm::min(halfExtents, Vec3(kSmallSearch, climb + kSmallSearch, kSmallSearch));
  if (small != halfExtents) {
    bool over = false;
    const dtStatus s =
        query.findNearestPoly(Ptr(p), Ptr(small), &surface->filter(), &ref, nearest, &over);
    if (dtStatusSucceed(s) && ref != 0 && over && std::abs(nearest[1] - p.y) < climb * 0.99f) {
      onSurface = ToVec3(nearest);
      return true;
    }
    ref = 0;
  }
  const dtStatus s =
      query.findNearestPoly(Ptr(p), Ptr(halfExtents), &surface->filter(), &ref, nearest);
  if (dtStatusFailed(s) || ref == 0) return false;
  // Detour picks among polygons whose bounds touch the box, so the point can lie outside it.
  const Vec3 found = ToVec3(nearest);
  const Vec3 off = glm::abs(found - p);
  if (off.x > halfExtents.x || off.y > halfExtents.y || off.z > halfExtents.z) {
    ref = 0;
    return false;
  }
  onSurface = found;
  return true;
}

// --- Queries -----------------------------------------------------------------------------------

bool NavigationWorld::SamplePosition(const Vec3& point, float maxDistance, Vec3& onSurface) const {
  if (!(maxDistance > 0)) return false;
  dtPolyRef ref;
  Vec3 found;
  if (!impl_->Nearest(point, Vec3(maxDistance), ref, found)) return false;
  if (glm::distance(found, point) > maxDistance) return false;
  onSurface = found;
  return true;
}

NavPathStatus NavigationWorld::CalculatePath(const Vec3& from, const Vec3& to,
                                             std::vector<Vec3>& corners) const {
  corners.clear();
  const Vec3 extents(2.0f, 4.0f, 2.0f);
  dtPolyRef startRef, endRef;
  Vec3 start, end;
  if (!impl_->Nearest(from, extents, startRef, start) ||
      !impl_->Nearest(to, extents, endRef, end)) {
    return NavPathStatus::None;
  }
  dtNavMeshQuery* q = impl_->surface->query();
  const dtQueryFilter& filter = impl_->surface->filter();
  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  // Any-angle search shortcuts by raycasts; plain A* over polygon edge midpoints can bend the
  // way round a tile corner that is not in the way.
  q->initSlicedFindPath(startRef, endRef, Ptr(start), Ptr(end), &filter, DT_FINDPATH_ANY_ANGLE);
  int iterations = 0;
  q->updateSlicedFindPath(kMaxSearchNodes, &iterations);
  q->finalizeSlicedFindPath(path, &count, kMaxPathPolys);
  if (count == 0) return NavPathStatus::None;
  const bool complete = path[count - 1] == endRef;
  if (!complete) {
    float closest[3];
    q->closestPointOnPoly(path[count - 1], Ptr(end), closest, nullptr);
    end = ToVec3(closest);
  }
  float straight[kMaxPathPolys * 3];
  int straightCount = 0;
  q->findStraightPath(Ptr(start), Ptr(end), path, count, straight, nullptr, nullptr, &straightCount,
                      kMaxPathPolys);
  for (int i = 0; i < straightCount; ++i) corners.push_back(ToVec3(PointAt(straight, i)));
  return complete ? NavPathStatus::Complete : NavPathStatus::Partial;
}

int NavigationWorld::agentCount() const {
  return static_cast<int>(std::count_if(impl_->agents.begin(), impl_->agents.end(),
                                        [](const NavMeshAgent* a) { return a->isOnNavMesh(); }));
}

// --- Debug lines -------------------------------------------------------------------------------

NavDebugLines NavigationWorld::DebugLines() const {
  NavDebugLines lines;
  if (!impl_->surface) return lines;
  const Vec3 lift(0, kDebugLift, 0);
  const dtNavMesh& mesh = *impl_->surface->mesh();
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      for (int j = 0; j < poly.vertCount; ++j) {
        const int k = (j + 1) % poly.vertCount;
        lines.surface.push_back({ToVec3(PointAt(tile->verts, poly.verts[j])) + lift,
                                 ToVec3(PointAt(tile->verts, poly.verts[k])) + lift});
      }
    }
  }
  for (const NavMeshAgent* a : impl_->agents) {
    const dtCrowdAgent* ag = impl_->CrowdAgent(*a);
    if (!ag) continue;
    Vec3 from = ToVec3(ag->npos);
    for (int c = 0; c < ag->ncorners; ++c) {
      const Vec3 to = ToVec3(PointAt(ag->cornerVerts, c));
      lines.agentPaths.push_back({from + lift, to + lift});
      from = to;
    }
  }
  const dtTileCache& cache = *impl_->surface->cache();
  for (int i = 0; i < cache.getObstacleCount(); ++i) {
    const dtTileCacheObstacle* ob = cache.getObstacle(i);
    if (ob->state == DT_OBSTACLE_EMPTY || ob->state == DT_OBSTACLE_REMOVING) continue;
    float bmin[3], bmax[3];
    cache.getObstacleBounds(ob, bmin, bmax);
    const float y = bmin[1] + kDebugLift;
    const Vec3 c[4] = {
        {bmin[0], y, bmin[2]}, {bmax[0], y, bmin[2]}, {bmax[0], y, bmax[2]}, {bmin[0], y, bmax[2]}};
    for (int j = 0; j < 4; ++j) lines.obstacles.push_back({c[j], c[(j + 1) % 4]});
  }
  return lines;
}

// --- Registration ------------------------------------------------------------------------------

void NavigationWorld::Register(NavMeshAgent& agent) {
  if (agent.registered_) return;
  agent.registered_ = true;
  agent.placementTried_ = false;
  impl_->agents.push_back(&agent);
  impl_->Place(agent);
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
  if (!agent.registered_) return;
  const bool freesSlot = agent.crowdIndex_ >= 0;
  impl_->Unplace(agent);
  agent.registered_ = false;
  std::erase(impl_->agents, &agent);
  // An agent turned away by a full crowd gets its turn at the next frame.
  if (freesSlot) {
    for (NavMeshAgent* a : impl_->agents) {
      if (a->crowdIndex_ < 0) a->placementTried_ = false;
    }
  }
}

void NavigationWorld::Register(NavMeshObstacle& obstacle) {
  if (obstacle.registered_) return;
  obstacle.registered_ = true;
  obstacle.dirty_ = true;
  impl_->obstacles.push_back(&obstacle);
}

void NavigationWorld::Unregister(NavMeshObstacle& obstacle) {
  if (!obstacle.registered_) return;
  impl_->Uncarve(obstacle);
  obstacle.registered_ = false;
  std::erase(impl_->obstacles, &obstacle);
}

}  // namespace engine
