#include "web/drag_probe.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/scene.h"
#include "engine/platform/input.h"

namespace web {

void DragProbe::Update() {
  auto* input = scene().GetSystem<engine::Input>();
  if (!input) return;
  maxPointers_ = std::max(maxPointers_, static_cast<int>(input->pointers().size()));
  std::optional<engine::Pointer> p = input->primary();
  if (!p) {
    held_ = false;
    return;
  }
  if (p->pressedThisFrame) {
    moves_ = 0;
    dy_ = 0;
  }
  if (p->delta.x != 0 || p->delta.y != 0) ++moves_;
  dy_ = p->position.y - p->pressPosition.y;
  position_ = p->position;
  held_ = p->held;
  if (p->releasedThisFrame) {
    ++drags_;
    std::printf("drag: %d moves, dy=%.1f\n", moves_, static_cast<double>(dy_));
    std::fflush(stdout);
  }
}

}  // namespace web
