// The carving side of NavigationWorld: obstacles cut into the tile cache and kept up to date.
#include <algorithm>
#include <cmath>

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
  const NavBakeSettings& s = surface->settings();
  const Transform& t = o.transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  const Quat rotation = t.rotation();
  const Vec3 center = t.TransformPoint(o.center);
  // Widened by the agents' radius (the bake shrank the walkable area by as much), and reaching
  // a step below, so an item resting a hair above the floor still cuts it.
  const float pad = s.agentRadius;
  const float below = std::max(s.stepHeight, s.cellHeight * 2.0f);
  dtObstacleRef ref = 0;
  dtStatus status;
  if (o.shape == NavMeshObstacle::Shape::Box) {
    const Vec3 half = glm::abs(o.size) * scale * 0.5f;
    Vec3 axisX = rotation * vec3::right;
    axisX.y = 0;
    if (glm::length(axisX) < 1e-3f) {
      const Vec3 f = rotation * vec3::forward;
      axisX = Vec3(f.z, 0, -f.x);
    }
    axisX = glm::normalize(axisX);
    const Vec3 axisZ(-axisX.z, 0, axisX.x);
    const float yaw = std::atan2(-axisX.z, axisX.x);
    const float halfY = ExtentAlong(vec3::up, rotation, half);
    const Vec3 halfExtents(ExtentAlong(axisX, rotation, half) + pad, halfY + below * 0.5f,
                           ExtentAlong(axisZ, rotation, half) + pad);
    const Vec3 boxCenter = center - Vec3(0, below * 0.5f, 0);
    status = cache.addBoxObstacle(Ptr(boxCenter), Ptr(halfExtents), yaw, &ref);
  } else {
    const float radius = std::abs(o.radius) * std::max(scale.x, scale.z) + pad;
    const float height = std::abs(o.height) * scale.y;
    const Vec3 base = center - Vec3(0, height * 0.5f + below, 0);
    status = cache.addObstacle(Ptr(base), radius, height + below, &ref);
  }
  if (dtStatusFailed(status)) {
    if (status & DT_OUT_OF_MEMORY) {
      LogOnce(LogLevel::Warning, "navigation.obstacles_full",
              "Navigation: more than 128 carving obstacles; '" + o.gameObject().name() +
                  "' and further ones are not cut into the surface");
    }
    return false;  // the request queue is full: tried again next frame
  }
  o.carvedRef_ = ref;
  o.carvedPosition_ = t.position();
  o.carvedRotation_ = rotation;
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
      continue;
    }
    const Transform& t = o->transform();
    const bool moved = o->carvedRef_ != 0 &&
                       (glm::distance(t.position(), o->carvedPosition_) > o->moveThreshold ||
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

}  // namespace engine
