#pragma once
#include <cstdint>

namespace engine {
class PhysicsWorld;
}

namespace game {

// Which of the game's layers touch, as set once at start-up. Layers the table does not name
// touch everything.
// A loose item rolls on the floor and is touched by stickmen; a carried item touches neither its
// carrier nor other stickmen; a delivered item rests on the base and on the pile below it.
bool LayersTouch(int a, int b);
// The layers that `layer` touches, one bit per layer.
std::uint32_t LayerTouchMask(int layer);
// Writes the table into the scene's physics world.
void ApplyLayerMatrix(engine::PhysicsWorld& world);

}  // namespace game
