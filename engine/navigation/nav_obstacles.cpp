// The carving side of NavigationWorld: obstacles cut into the tile cache and kept up to date.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_world_impl.h"

namespace engine {

using nav_detail::Ptr;

namespace {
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

// [Units: m] How far a cut reaches under its item, so an item resting a hair above the floor
// still cuts it.
float ReachBelow(const NavBakeSettings& s) {
  return std::max(s.stepHeight, s.cellHeight * 2.0f);
}

struct Cut {
  dtTileCacheObstacle shape{};
  float yaw = 0;  // [Units: radians] of a box
};

// The cut as the cache stores it, so what it reaches is known before a slot is taken.
Cut CutFor(const NavMeshObstacle& o, const NavBakeSettings& s) {
  const Transform& t = o.transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  const Quat rotation = t.rotation();
  const Vec3 center = t.TransformPoint(o.center);
  // Widened by the agents' radius (the bake shrank the walkable area by as much), and reaching
  // a step below, so an item resting a hair above the floor still cuts it.
  const float pad = s.agentRadius;
  const float below = ReachBelow(s);
  Cut result;
  dtTileCacheObstacle& cut = result.shape;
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
    result.yaw = std::atan2(-axisX.z, axisX.x);
  } else {
    const float height = std::abs(o.height) * scale.y;
    const Vec3 base = center - Vec3(0, height * 0.5f + below, 0);
    cut.type = DT_OBSTACLE_CYLINDER;
    dtVcopy(cut.cylinder.pos, Ptr(base));
    cut.cylinder.radius = std::abs(o.radius) * std::max(scale.x, scale.z) + pad;
    cut.cylinder.height = height + below;
  }
  return result;
}

NavMeshObstacle::CutOutline OutlineOf(const Cut& c) {
  NavMeshObstacle::CutOutline out;
  const dtTileCacheObstacle& s = c.shape;
  if (s.type == DT_OBSTACLE_ORIENTED_BOX) {
    out.box = true;
    out.center = Vec3(s.orientedBox.center[0], s.orientedBox.center[1], s.orientedBox.center[2]);
    out.half = Vec3(s.orientedBox.halfExtents[0], s.orientedBox.halfExtents[1],
                    s.orientedBox.halfExtents[2]);
    out.yaw = c.yaw;
  } else {
    out.center = Vec3(s.cylinder.pos[0], s.cylinder.pos[1], s.cylinder.pos[2]);
    out.half = Vec3(s.cylinder.radius, s.cylinder.height, s.cylinder.radius);
  }
  return out;
}

// Corners of a box outline seen from above.
std::array<Vec2, 4> Corners(const NavMeshObstacle::CutOutline& c) {
  const Vec2 x = Vec2(std::cos(c.yaw), -std::sin(c.yaw)) * c.half.x;
  const Vec2 z = Vec2(std::sin(c.yaw), std::cos(c.yaw)) * c.half.z;
  const Vec2 m(c.center.x, c.center.z);
  return {m + x + z, m + x - z, m - x - z, m - x + z};
}

// How far the corners of one outline lie from the nearest corner of the other, at most.
float CornerGap(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
  float worst = 0;
  for (const Vec2& p : a) {
    float nearest = glm::distance(p, b[0]);
    for (std::size_t i = 1; i < b.size(); ++i) nearest = std::min(nearest, glm::distance(p, b[i]));
    worst = std::max(worst, nearest);
  }
  return worst;
}

struct Shift {
  float flat = 0;      // [Units: m] of the outline seen from above
  float vertical = 0;  // [Units: m] of its bottom or top, the larger
};

// How far the outline of one cut lies from the other's at most. A box turned a quarter round on
// its square base, or half round on any base, has not moved at all.
Shift OutlineShift(const NavMeshObstacle::CutOutline& a, const NavMeshObstacle::CutOutline& b) {
  if (a.box != b.box) {
    constexpr float kFar = std::numeric_limits<float>::infinity();
    return {kFar, kFar};
  }
  Shift s;
  float bottom = 0;
  if (a.box) {
    const std::array<Vec2, 4> ca = Corners(a), cb = Corners(b);
    s.flat = std::max(CornerGap(ca, cb), CornerGap(cb, ca));
    bottom = std::abs((a.center.y - a.half.y) - (b.center.y - b.half.y));
  } else {
    s.flat = glm::distance(Vec2(a.center.x, a.center.z), Vec2(b.center.x, b.center.z)) +
             std::abs(a.half.x - b.half.x);
    bottom = std::abs(a.center.y - b.center.y);
  }
  // A box's top and a cylinder's both lie `half.y` above `center`.
  const float top = std::abs((a.center.y + a.half.y) - (b.center.y + b.half.y));
  s.vertical = std::max(bottom, top);
  return s;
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
  cacheIdle = false;
  ++surfaceVersion;
}

bool NavigationWorld::Impl::Carve(NavMeshObstacle& o) {
  dtTileCache& cache = *surface->cache();
  const Cut made = CutFor(o, surface->settings());
  const dtTileCacheObstacle& cut = made.shape;
  o.carved_ = OutlineOf(made);
  // The cache gives a slot back only while rebuilding a tile, so a cut that reaches no tile
  // (an item in the air or off the edge) would keep its slot for good once removed.
  if (!TouchesAnyTile(cache, cut)) {
    o.dirty_ = false;
    return true;
  }
  dtObstacleRef ref = 0;
  cacheIdle = false;
  const dtStatus status =
      cut.type == DT_OBSTACLE_CYLINDER
          ? cache.addObstacle(cut.cylinder.pos, cut.cylinder.radius, cut.cylinder.height, &ref)
          : cache.addBoxObstacle(cut.orientedBox.center, cut.orientedBox.halfExtents, made.yaw,
                                 &ref);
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
  ++o.cutsMade_;
  return true;
}

void NavigationWorld::Impl::Uncarve(NavMeshObstacle& o) {
  if (o.carvedRef_ == 0) return;
  cacheIdle = false;
  if (surface && dtStatusFailed(surface->cache()->removeObstacle(o.carvedRef_))) {
    pendingRemovals.push_back(o.carvedRef_);
  }
  o.carvedRef_ = 0;
}

void NavigationWorld::Impl::RefreshCarving(float deltaTime) {
  if (!surface) return;
  std::vector<dtObstacleRef> retry;
  for (dtObstacleRef ref : pendingRemovals) {
    cacheIdle = false;
    if (dtStatusFailed(surface->cache()->removeObstacle(ref))) retry.push_back(ref);
  }
  pendingRemovals.swap(retry);

  const NavBakeSettings& settings = surface->settings();
  for (NavMeshObstacle* o : obstacles) {
    if (!o->carving) {
      Uncarve(*o);
      o->dirty_ = true;  // cut again once carving is turned back on
      continue;
    }
    // Also checked while it holds no cut: it may have moved into the surface's reach. Judged on
    // the cut's outline rather than the object's pose: an item rocking where it lies turns by
    // several degrees without shifting its cut, and every new cut rebuilds a tile. Up and down,
    // the cut reaches a step under its item: the floor it rests on stays within the cut until it
    // has risen that far, and an item falling in is cut by the time it is that close.
    if (!o->dirty_) {
      const Shift shift = OutlineShift(OutlineOf(CutFor(*o, settings)), o->carved_);
      if (shift.flat > o->moveThreshold ||
          shift.vertical > std::max(o->moveThreshold, ReachBelow(settings)))
        o->dirty_ = true;
    }
    if (!o->dirty_) continue;
    Uncarve(*o);
    Carve(*o);
  }

  // An idle cache leaves the surface as it is; one with work may rebuild tiles now.
  if (cacheIdle) return;
  ++surfaceVersion;
  dtTileCache& cache = *surface->cache();
  for (int i = 0; i < kCacheUpdatesPerFrame; ++i) {
    bool upToDate = false;
    cache.update(deltaTime, surface->mesh(), &upToDate);
    cacheIdle = upToDate;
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
