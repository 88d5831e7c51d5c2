#include "game/core/level_settings.h"

namespace game {

LevelIndexResult MapLevel(int level, int count, int cycleStartAt, int cycleStartFrom) {
  if (count <= 0 || level < 1) return {false, {0, 0}};
  const int gameplay = (level - 1) % count;

  int arena = level - 1;
  const int cycleEnd = cycleStartAt - 1;  // first arena index that repeats
  if (arena >= cycleEnd) {
    const int period = cycleStartAt - cycleStartFrom;
    if (period <= 0) return {false, {gameplay, 0}};  // the cycle would never step back
    // Closed form of "step back by the period until below the cycle's end".
    arena -= ((arena - cycleEnd) / period + 1) * period;
  }
  if (arena < 0 || arena >= count) return {false, {gameplay, arena}};
  return {true, {gameplay, arena}};
}

}  // namespace game
