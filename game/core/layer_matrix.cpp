#include "game/core/layer_matrix.h"

#include <cassert>

#include "engine/physics/physics_world.h"
#include "game/core/layers.h"

namespace game {

namespace {

using Layers::Bit;

constexpr std::uint32_t kEverything = 0xffffffffu;

struct Row {
  int layer;
  std::uint32_t touches;
};

// The rows name every pair twice (once from each side); the table must agree with itself.
constexpr std::uint32_t kArena =
    Bit(Layers::Default) | Bit(Layers::Floor) | Bit(Layers::Walls) | Bit(Layers::KillZone);

constexpr Row kMatrix[] = {
    // Rolling free: everything solid in the arena, stickmen, other food and the bases.
    {Layers::FoodLoose, kArena | Bit(Layers::FoodLoose) | Bit(Layers::FoodCarried) |
                            Bit(Layers::FoodOnPlate) | Bit(Layers::HomeBase) |
                            Bit(Layers::Stickman) | Bit(Layers::StickmanRagdoll)},
    // Settling into the carrier's hands: only what it must not fall through.
    {Layers::FoodSettling, Bit(Layers::Floor) | Bit(Layers::Walls) | Bit(Layers::KillZone)},
    // Carried: bumps the arena, the bases and other food, never a stickman.
    {Layers::FoodCarried,
     kArena | Bit(Layers::FoodLoose) | Bit(Layers::FoodOnPlate) | Bit(Layers::HomeBase)},
    // Delivered: rests on the base plate and on the pile; stickmen walk through the pile.
    {Layers::FoodOnPlate, kArena | Bit(Layers::FoodLoose) | Bit(Layers::FoodCarried) |
                              Bit(Layers::FoodOnPlate) | Bit(Layers::HomeBase)},
    // A coin of a money burst: it must not knock anything about on its way.
    {Layers::Coin, Bit(Layers::Floor) | Bit(Layers::Walls)},
};

const Row* RowOf(int layer) {
  for (const Row& r : kMatrix) {
    if (r.layer == layer) return &r;
  }
  return nullptr;
}

}  // namespace

std::uint32_t LayerTouchMask(int layer) {
  const Row* row = RowOf(layer);
  std::uint32_t mask = row ? row->touches : kEverything;
  // A layer without a row touches whatever does not exclude it.
  for (const Row& r : kMatrix) {
    if (!(r.touches & Bit(layer))) mask &= ~Bit(r.layer);
  }
  return mask;
}

bool LayersTouch(int a, int b) {
  const Row* ra = RowOf(a);
  const Row* rb = RowOf(b);
  const bool fromA = !ra || (ra->touches & Bit(b));
  const bool fromB = !rb || (rb->touches & Bit(a));
  assert((!ra || !rb || fromA == fromB) && "layer matrix rows disagree: fix the table");
  return fromA && fromB;
}

void ApplyLayerMatrix(engine::PhysicsWorld& world) {
  for (int a = 0; a < 32; ++a) {
    for (int b = a; b < 32; ++b) world.SetLayerCollision(a, b, LayersTouch(a, b));
  }
}

}  // namespace game
