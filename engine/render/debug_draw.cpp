/*
 * Keeps the debug lines of a single frame and a set of the toggle names that are on. The add
 * methods do not consult the toggles; callers ask IsOn themselves.
 */
#include "engine/render/debug_draw.h"

#include "engine/core/scene.h"

namespace engine {

void DebugDraw::SetToggle(std::string_view name, bool on) {
  if (on) {
    on_.emplace(name);
  } else if (auto it = on_.find(name); it != on_.end()) {
    on_.erase(it);
  }
}

bool DebugDraw::IsOn(std::string_view name) const {
  return on_.find(name) != on_.end();
}

void DebugDraw::AddLine(std::int64_t frame, const Vec3& a, const Vec3& b, const Vec4& color) {
  // Any different frame number, even a lower one, starts a new list. Lines beyond kMaxLines are
  // dropped until then.
  if (frame != frame_) {
    lines_.clear();
    frame_ = frame;
  }
  if (lines_.size() < kMaxLines) lines_.push_back({a, b, color});
}

void DebugDraw::AddBox(std::int64_t frame, const Vec3& c, const Vec3& size, const Vec4& color) {
  Vec3 h = size * 0.5f;
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks the x side and bit 1 the z side: i = 2 gives sx = -1, sz = 1.
    float sx = (i & 1) ? 1.f : -1.f, sz = (i & 2) ? 1.f : -1.f;
    AddLine(frame, c + Vec3(sx * h.x, -h.y, sz * h.z), c + Vec3(sx * h.x, h.y, sz * h.z), color);
    for (float sy : {-1.f, 1.f}) {
      AddLine(frame, c + Vec3(-h.x, sy * h.y, sz * h.z), c + Vec3(h.x, sy * h.y, sz * h.z), color);
      AddLine(frame, c + Vec3(sx * h.x, sy * h.y, -h.z), c + Vec3(sx * h.x, sy * h.y, h.z), color);
    }
  }
}

const std::vector<DebugDraw::Line>& DebugDraw::LinesOf(std::int64_t frame) const {
  // Static, so the returned reference stays valid when the frame has no lines.
  static const std::vector<Line> kNone;
  return frame == frame_ ? lines_ : kNone;
}

DebugDraw& DebugDraw::Of(Scene& scene) {
  if (auto* d = scene.GetSystem<DebugDraw>()) return *d;
  return *scene.AddSystem<DebugDraw>();
}

}  // namespace engine
