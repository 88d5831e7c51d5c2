#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A shape that walking agents go round. While enabled (and carving) it is cut out of the
// surface, widened by the surface's agent radius, so paths lead round it. Once a move, turn or
// growth shifts some point of the cut's outline by more than `moveThreshold`, it is cut anew (a
// wobble in place that leaves the outline where it was rebuilds nothing); disabling or
// destroying it gives the ground back. The cut takes effect within a frame or two. While it
// reaches no part of the surface (in the air above it, beyond its edge) it holds no cut, and is
// cut as soon as it moves into reach.
//
// A box that tilts is cut as the upright box around it. A capsule is cut as its upright cylinder.
class NavMeshObstacle : public Component {
 public:
  enum class Shape { Box, Capsule };

  // A cut in world space: an upright box turned by `yaw` about y, or an upright cylinder
  // standing on `center` (half = radius, height, radius).
  struct CutOutline {
    bool box = false;
    Vec3 center{0, 0, 0};  // [Units: m]
    Vec3 half{0, 0, 0};    // [Units: m]
    float yaw = 0;         // [Units: radians]
  };

  Shape shape = Shape::Box;
  Vec3 center{0, 0, 0};  // [Units: m] in the object's local space
  Vec3 size{1, 1, 1};    // [Units: m] [Limit: > 0] full box size in local space
  float radius = 0.5f;   // [Units: m] [Limit: > 0] capsule, scaled by the larger of x and z
  float height = 2.0f;   // [Units: m] [Limit: > 0] capsule, scaled by y
  // Cut into the surface. A non-carving obstacle has no effect on agents in this engine.
  bool carving = true;
  float moveThreshold = 0.1f;  // [Units: m] [Limit: >= 0]

  // True while a cut for this obstacle is held by the surface (asked for; the tiles it touches
  // are rebuilt at the end of the same frame's navigation update). False while it is out of
  // the surface's reach.
  bool isCarved() const { return carvedRef_ != 0; }
  // Cuts made into the surface so far; each one rebuilds the tiles it touches.
  int cutsMade() const { return cutsMade_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;

  unsigned int carvedRef_ = 0;  // tile-cache obstacle; 0 when none
  CutOutline carved_;           // as last cut, or found out of reach
  int cutsMade_ = 0;
  bool dirty_ = true;
  bool registered_ = false;
};

}  // namespace engine
