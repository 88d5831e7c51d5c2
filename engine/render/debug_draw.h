#pragma once
// Lines drawn for one frame by any code (colliders, paths, contacts), switched by named toggles.
// Headless runs collect and drop them; the GL backend draws the current frame's lines on top of
// the world.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"

namespace engine {

class DebugDraw : public SceneSystem {
 public:
  struct Line {
    Vec3 a, b;  // [Units: m] world
    Vec4 color;
  };
  // A toggle that was never set is off.
  void SetToggle(std::string_view name, bool on);
  bool IsOn(std::string_view name) const;

  // Lines of earlier frames are dropped when the first line of a new frame arrives.
  // `frame` is Time::frameCount.
  void AddLine(std::int64_t frame, const Vec3& a, const Vec3& b, const Vec4& color);
  // A wire box, axis-aligned in world space.
  void AddBox(std::int64_t frame, const Vec3& centre, const Vec3& size, const Vec4& color);
  // The lines of `frame` (empty when nothing was drawn in it).
  const std::vector<Line>& LinesOf(std::int64_t frame) const;

  static constexpr std::size_t kMaxLines = 100000;
  static DebugDraw& Of(class Scene& scene);

 private:
  std::set<std::string, std::less<>> on_;
  std::vector<Line> lines_;
  std::int64_t frame_ = -1;
};

}  // namespace engine
