/*
 * Blends numbers and draws random signs and vectors. The overloads without a generator pass the
 * current scene's to those that take one, so both draw in the same order.
 */
#include "game/core/math_helper.h"

#include <cassert>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace game {

namespace {

// Needs a current scene; the assert is gone in builds with NDEBUG.
engine::Random& SceneRandom() {
  engine::Scene* scene = engine::Scene::Current();
  assert(scene && "MathHelper: make a scene current (Scene::MakeCurrent) or pass a Random");
  return scene->random();
}

float SignedMagnitude(engine::Random& random) {
  // Drawn in its own statement because C++ leaves the order of a product's operands open.
  const float sign = MathHelper::RandomSign(random);
  return sign * random.Value();
}

}  // namespace

float MathHelper::RandomSign(engine::Random& random) {
  return random.Value() >= 0.5f ? 1.0f : -1.0f;
}

float MathHelper::RandomSign() {
  return RandomSign(SceneRandom());
}

float MathHelper::SmoothStep(float from, float to, float t) {
  const float s = engine::Clamp01(t);
  // At t = 0.25 this gives 0.15625, so easing from 0 to 10 returns 1.5625.
  const float e = 3 * s * s - 2 * s * s * s;
  return e * to + (1 - e) * from;
}

float MathHelper::Damp(float a, float b, float lambda, float dt) {
  // With lambda 2 and dt 0.5 the step covers about 63% of the gap.
  return engine::Lerp(a, b, 1 - std::exp(-lambda * dt));
}

engine::Vec3 MathHelper::RandomVector(engine::Random& random) {
  const float x = SignedMagnitude(random);
  const float y = SignedMagnitude(random);
  const float z = SignedMagnitude(random);
  return {x, y, z};
}

engine::Vec3 MathHelper::RandomVector() {
  return RandomVector(SceneRandom());
}

engine::Vec3 MathHelper::RandomVectorXZ(engine::Random& random) {
  const float x = SignedMagnitude(random);
  const float z = SignedMagnitude(random);
  return {x, 0, z};
}

engine::Vec3 MathHelper::RandomVectorXZ() {
  return RandomVectorXZ(SceneRandom());
}

}  // namespace game
