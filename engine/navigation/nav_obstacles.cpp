// The carving side of NavigationWorld: obstacles cut into the tile cache and kept up to date.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_world_impl.h"

namespace engine {

using nav_detail::Ptr;

namespace {
constexpr float kTurnThresholdDegrees = 5.0f;
// The cache rebuilds one tile per update call; this many calls per frame bound the cost.
constexpr int kCacheUpdatesPerFrame = 16;

// Half extent of a rotated box along a world direction `axis`.
float ExtentAlong(const Vec3& axis, const Quat& rotation, const Vec3& half) {
  return std::abs(glm::dot(axis, rotation * vec3::right)) * half.x +
         std::abs(glm::dot(axis, rotation * vec3::up)) * half.y +
         std::abs(glm::dot(axis, rotation * vec3::forward)) * half.z;
}

// World x axis of the box turned about y only; a box standing on end uses its forward axis.
Vec3 FlatAxisX(const Quat& rotation) {
  Vec3 axisX = rotation * vec3::right;
  axisX.y = 0;
  if (glm::length(axisX) < 1e-3f) {
    const Vec3 f = rotation * vec3::forward;
    axisX = Vec3(f.z, 0, -f.x);
  }
  return glm::normalize(axisX);
}

float YawOf(const Quat& rotation) {
  const Vec3 axisX = FlatAxisX(rotation);
  return std::atan2(-axisX.z, axisX.x);
}

// The cut as the cache stores it, so what it reaches is known before a slot is taken.
dtTileCacheObstacle CutFor(const NavMeshObstacle& o, const NavBakeSettings& s) {
  const Transform& t = o.transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  const Quat rotation = t.rotation();
  const Vec3 center = t.TransformPoint(o.center);
  // Widened by the agents' radius (the bake shrank the walkable area by as much), and reaching
  // a step below, so an item resting a hair above the floor still cuts it.
  const float pad = s.agentRadius;
  const float below = std::max(s.stepHeight, s.cellHeight * 2.0f);
  dtTileCacheObstacle cut{};
  if (o.shape == NavMeshObstacle::Shape::Box) {
    const Vec3 half = glm::abs(o.size) * scale * 0.5f;
    const Vec3 axisX = FlatAxisX(rotation);
    const Vec3 axisZ(-axisX.z, 0, axisX.x);
    const Vec3 halfExtents(ExtentAlong(axisX, rotation, half) + pad,
                           ExtentAlong(vec3::up, rotation, half) + below * 0.5f,
                           ExtentAlong(axisZ, rotation, half) + pad);
    const Vec3 boxCenter = center - Vec3(0, below * 0.5f, 0);
    cut.type = DT_OBSTACLE_ORIENTED_BOX;
    dtVcopy(cut.orientedBox.center, Ptr(boxCenter));
    dtVcopy(cut.orientedBox.halfExtents, Ptr(halfExtents));
  } else {
    const float height = std::abs(o.height) * scale.y;
    const Vec3 base = center - Vec3(0, height * 0.5f + below, 0);
    cut.type = DT_OBSTACLE_CYLINDER;
    dtVcopy(cut.cylinder.pos, Ptr(base));
    cut.cylinder.radius = std::abs(o.radius) * std::max(scale.x, scale.z) + pad;
    cut.cylinder.height = height + below;
  }
  return cut;
}

// The same test the cache makes when it takes the cut in.
bool TouchesAnyTile(const dtTileCache& cache, const dtTileCacheObstacle& cut) {
  float bmin[3], bmax[3];
  cache.getObstacleBounds(&cut, bmin, bmax);
  dtCompressedTileRef tiles[DT_MAX_TOUCHED_TILES];
  int count = 0;
  cache.queryTiles(bmin, bmax, tiles, &count, DT_MAX_TOUCHED_TILES);
  return count > 0;
}
}  // namespace

void NavigationWorld::Impl::ForgetCarving() {
  // The cuts lived in the cache that is going away; each obstacle is cut into the next one.
  for (NavMeshObstacle* o : obstacles) {
    o->carvedRef_ = 0;
    o->dirty_ = true;
  }
  pendingRemovals.clear();
}

bool NavigationWorld::Impl::Carve(NavMeshObstacle& o) {
  dtTileCache& cache = *surface->cache();
  const Transform& t = o.transform();
  const dtTileCacheObstacle cut = CutFor(o, surface->settings());
  o.carvedPosition_ = t.position();
  o.carvedRotation_ = t.rotation();
  // The cache gives a slot back only while rebuilding a tile, so a cut that reaches no tile
  // (an item in the air or off the edge) would keep its slot for good once removed.
  if (!TouchesAnyTile(cache, cut)) {
    o.dirty_ = false;
    return true;
  }
  dtObstacleRef ref = 0;
  const dtStatus status =
      cut.type == DT_OBSTACLE_CYLINDER
          ? cache.addObstacle(cut.cylinder.pos, cut.cylinder.radius, cut.cylinder.height, &ref)
          : cache.addBoxObstacle(cut.orientedBox.center, cut.orientedBox.halfExtents,
                                 YawOf(t.rotation()), &ref);
  if (dtStatusFailed(status)) {
    if (status & DT_OUT_OF_MEMORY) {
      LogOnce(LogLevel::Warning, "navigation.obstacles_full",
              "Navigation: more than " + std::to_string(nav_detail::kMaxObstacles) +
                  " carving obstacles; '" + o.gameObject().name() +
                  "' and further ones are not cut into the surface");
    }
    return false;  // the request queue is full: tried again next frame
  }
  o.carvedRef_ = ref;
  o.dirty_ = false;
  return true;
}

void NavigationWorld::Impl::Uncarve(NavMeshObstacle& o) {
  if (o.carvedRef_ == 0) return;
  if (surface && dtStatusFailed(surface->cache()->removeObstacle(o.carvedRef_))) {
    pendingRemovals.push_back(o.carvedRef_);
  }
  o.carvedRef_ = 0;
}

void NavigationWorld::Impl::RefreshCarving(float deltaTime) {
  if (!surface) return;
  std::vector<dtObstacleRef> retry;
  for (dtObstacleRef ref : pendingRemovals) {
    if (dtStatusFailed(surface->cache()->removeObstacle(ref))) retry.push_back(ref);
  }
  pendingRemovals.swap(retry);

  for (NavMeshObstacle* o : obstacles) {
    if (!o->carving) {
      Uncarve(*o);
      o->dirty_ = true;  // cut again once carving is turned back on
      continue;
    }
    const Transform& t = o->transform();
    // Also checked while it holds no cut: it may have moved into the surface's reach.
    const bool moved =
        !o->dirty_ && (glm::distance(t.position(), o->carvedPosition_) > o->moveThreshold ||
                       AngleBetween(t.rotation(), o->carvedRotation_) > kTurnThresholdDegrees);
    if (moved) o->dirty_ = true;
    if (!o->dirty_) continue;
    Uncarve(*o);
    Carve(*o);
  }

  dtTileCache& cache = *surface->cache();
  for (int i = 0; i < kCacheUpdatesPerFrame; ++i) {
    bool upToDate = false;
    cache.update(deltaTime, surface->mesh(), &upToDate);
    if (upToDate) break;
  }
}

int NavigationWorld::carvingSlotsInUse() const {
  if (!impl_->surface) return 0;
  const dtTileCache& cache = *impl_->surface->cache();
  int used = 0;
  for (int i = 0; i < cache.getObstacleCount(); ++i) {
    if (cache.getObstacle(i)->state != DT_OBSTACLE_EMPTY) ++used;
  }
  return used;
}

}  // namespace engine
