#include "game/slingshot/rope.h"

#include <algorithm>
#include <iterator>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderers.h"

namespace game {

namespace {
RopeUpdater* g_updater = nullptr;

engine::Vec3 At(const engine::Ref<engine::GameObject>& o, const engine::Vec3& fallback) {
  const engine::GameObject* g = o.get();
  return g ? g->transform().position() : fallback;
}

// [Units: m per step] No particle moving more than this (3 mm/s) counts as a rope at rest: far
// below anything that shows on screen.
constexpr float kRestMotion = 5e-5f;
}  // namespace

void RopeSolver::Init() {
  const int side = std::max(1, segmentsPerSide);
  const engine::Vec3 a = At(startPoint, transform().position());
  const engine::Vec3 m = At(middlePoint, a);
  const engine::Vec3 b = At(endPoint, m);
  points_.clear();
  for (int i = 0; i <= side; ++i) points_.push_back(engine::Lerp(a, m, float(i) / side));
  for (int i = 1; i <= side; ++i) points_.push_back(engine::Lerp(m, b, float(i) / side));
  previous_ = points_;
  restLength_[0] = glm::distance(a, m) / side * slack;
  restLength_[1] = glm::distance(m, b) / side * slack;
}

void RopeSolver::Pin(const engine::Vec3 (&pins)[3]) {
  const int side = std::max(1, segmentsPerSide);
  // A pin whose object is gone holds nothing: its point hangs free.
  if (startPoint.get()) points_.front() = pins[0];
  if (middlePoint.get()) points_[static_cast<std::size_t>(side)] = pins[1];
  if (endPoint.get()) points_.back() = pins[2];
}

void RopeSolver::Step(float dt) {
  const int side = std::max(1, segmentsPerSide);
  if (points_.size() != 2 * static_cast<std::size_t>(side) + 1) Init();
  // A rope at rest whose pins stay put would only be moved by dust: most of the time the sling
  // hangs untouched, and the passes are skipped then.
  const engine::Vec3 pins[3] = {At(startPoint, points_.front()),
                                At(middlePoint, points_[static_cast<std::size_t>(side)]),
                                At(endPoint, points_.back())};
  if (resting_ && pins[0] == restPins_[0] && pins[1] == restPins_[1] && pins[2] == restPins_[2])
    return;
  const engine::Vec3 g = engine::PhysicsWorld::Get(scene()).gravity();
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const engine::Vec3 v = (points_[i] - previous_[i]) * (1 - engine::Clamp01(damping));
    previous_[i] = points_[i];
    points_[i] += v + g * dt * dt;
  }
  // The pins stay put within a step: read once, not after every pass.
  Pin(pins);
  for (int it = 0; it < std::max(1, iterations); ++it) {
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
      const float rest = restLength_[i < static_cast<std::size_t>(side) ? 0 : 1];
      engine::Vec3 d = points_[i + 1] - points_[i];
      const float len = glm::length(d);
      if (len < 1e-6f) continue;
      const engine::Vec3 fix = d * (0.5f * (len - rest) / len);
      points_[i] += fix;
      points_[i + 1] -= fix;
    }
    Pin(pins);
  }
  float moved = 0;
  for (std::size_t i = 0; i < points_.size(); ++i)
    moved = std::max(moved, glm::length(points_[i] - previous_[i]));
  resting_ = moved < kRestMotion;
  std::copy(std::begin(pins), std::end(pins), std::begin(restPins_));
  if (engine::LineRenderer* l = line.get()) l->SetPositions(points_);
}

RopeUpdater* RopeUpdater::Instance() {
  return g_updater;
}

void RopeUpdater::Awake() {
  g_updater = this;
}

void RopeUpdater::OnDestroy() {
  if (g_updater == this) g_updater = nullptr;
}

void RopeUpdater::Add(RopeSolver* solver) {
  if (solver) solvers_.emplace_back(solver);
}

void RopeUpdater::FixedUpdate() {
  const float dt = time().deltaTime;
  for (auto& s : solvers_)
    if (RopeSolver* r = s.get()) r->Step(dt);
}

}  // namespace game
