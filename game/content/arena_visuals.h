#pragma once
#include "game/content/arena_description.h"

namespace engine {
class GameObject;
}

namespace game {

// Gives a built arena its look: meshes and materials on the floor pieces, walls and ramps, and
// the decorations (trees, rocks, bushes) at their points. The colours come from the arena's
// theme; headless runs carry the components without drawing them.
void AddArenaVisuals(engine::GameObject& arenaRoot, const ArenaDescription& arena);

}  // namespace game
