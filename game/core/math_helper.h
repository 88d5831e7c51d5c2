#pragma once
// Small helpers of the camera, the money and the power-up effects. The random ones draw from a
// given generator, by default the current scene's seeded one, so that a run repeats exactly.
#include "engine/core/math.h"

namespace engine {
class Random;
}

namespace game {

struct MathHelper {
  // -1 below zero, else 1 (zero counts as positive).
  static int Sign(int value) { return value < 0 ? -1 : 1; }
  static float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }

  // 1 when a uniform value in [0, 1] is >= 0.5, else -1. One draw.
  static float RandomSign(engine::Random& random);
  static float RandomSign();

  // Hermite ease from `from` to `to`; t is clamped to [0, 1].
  static float SmoothStep(float from, float to, float t);

  // Frame-rate independent approach of `a` towards `b`: the fraction 1 - e^(-lambda·dt).
  // [Units: lambda 1/s, dt s] dt = 0 returns a.
  static float Damp(float a, float b, float lambda, float dt);

  // Each component a magnitude in [0, 1] with a random sign, drawn sign first, then magnitude,
  // in the order x, y, z (six draws). Lies in the unit cube, not on the sphere.
  static engine::Vec3 RandomVector(engine::Random& random);
  static engine::Vec3 RandomVector();
  // The same in the horizontal plane, y = 0 (four draws: x's sign, x, z's sign, z).
  static engine::Vec3 RandomVectorXZ(engine::Random& random);
  static engine::Vec3 RandomVectorXZ();
};

}  // namespace game
