/*
 * Copies the primary pointer's state into the shared DragFigures on each update, restarting the
 * per-drag figures on a press while the drag and cancel totals run on.
 */
#include "web/drag_probe.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/scene.h"
#include "engine/platform/input.h"

namespace web {

void DragProbe::Update() {
  auto* input = scene().GetSystem<engine::Input>();
  if (!input || !figures) return;
  DragFigures& f = *figures;
  f.maxPointers = std::max(f.maxPointers, static_cast<int>(input->pointers().size()));
  std::optional<engine::Pointer> p = input->primary();
  if (!p) {
    // Only the held flag is cleared, so the last drag's moves, dy and position stay readable.
    f.held = false;
    return;
  }
  if (p->pressedThisFrame) {
    // Cleared before the count below, so movement in the press frame itself belongs to the new
    // drag.
    f.moves = 0;
    f.dy = 0;
  }
  if (p->delta.x != 0 || p->delta.y != 0) ++f.moves;
  f.dy = p->position.y - p->pressPosition.y;
  f.position = p->position;
  f.held = p->held;
  if (p->cancelledThisFrame) {
    ++f.cancels;
    if (log) {
      std::printf("drag cancelled after %d moves\n", f.moves);
      std::fflush(stdout);
    }
  }
  if (p->releasedThisFrame) {
    ++f.drags;
    if (log) {
      std::printf("drag: %d moves, dy=%.1f\n", f.moves, static_cast<double>(f.dy));
      std::fflush(stdout);
    }
  }
}

}  // namespace web
