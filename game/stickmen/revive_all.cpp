#include "game/stickmen/revive_all.h"

#include <vector>

#include "game/core/level_data.h"
#include "game/stickmen/humanoid.h"
#include "game/stickmen/side_colors.h"

namespace game {

int ReviveEveryDead(LevelData& level, const GameData* data) {
  // A copy: each return to life takes its stickman out of the dead list.
  const std::vector<engine::Ref<Humanoid>> dead = level.Dead;
  const engine::Vec4 color = SideColor(data, true);
  int count = 0;
  for (const auto& ref : dead) {
    Humanoid* h = ref.get();
    if (!h || h->IsAlive()) continue;
    h->Resurrect(color, true);
    ++count;
  }
  return count;
}

}  // namespace game
