/*
 * Emits, moves and ages particles. LateUpdate hands the frame time to Simulate, which cuts it into
 * short calls of Step; each one advances the live particles, then emits along the cycle by rate
 * and bursts. Once emission stops, particles left alive still move until their lifetime ends.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/time.h"

namespace engine {

void ParticleSystem::Awake() {
  std::uint32_t s =
      seed != 0 ? seed : static_cast<std::uint32_t>(std::hash<std::string>{}(gameObject().name()));
  // Seeding comes before Play, which may emit bursts at once and draw random numbers.
  random_.Seed(s);
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // A second call while playing neither restarts the cycle nor repeats the bursts.
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  // Bursts at time 0 fire on play, not a frame late.
  for (const Burst& b : bursts) {
    if (b.time <= 0) Emit(b.count);
  }
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // Particles over the limit are dropped, not held back for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Particle p;
  Vec3 dir;
  if (shape == Shape::Sphere) {
    // Rejection keeps the directions uniform over the sphere.
    do {
      dir = Vec3(random_.Range(-1.f, 1.f), random_.Range(-1.f, 1.f), random_.Range(-1.f, 1.f));
    } while (glm::dot(dir, dir) > 1 || glm::dot(dir, dir) < 1e-4f);
    dir = glm::normalize(dir);
    p.position = transform().position() + dir * shapeRadius * random_.Value();
  } else {
    float yaw = random_.Range(0.f, 6.2831853f);
    // Without the square root the particles would crowd round the cone's axis.
    float tilt = glm::radians(shapeAngle) * std::sqrt(random_.Value());
    Vec3 local(std::sin(tilt) * std::cos(yaw), std::cos(tilt), std::sin(tilt) * std::sin(yaw));
    dir = transform().rotation() * local;
    Vec3 offset = transform().rotation() * Vec3(std::cos(yaw), 0, std::sin(yaw));
    p.position = transform().position() + offset * shapeRadius * random_.Value();
  }
  p.velocity = dir * random_.Range(startSpeed.x, startSpeed.y);
  // The floor keeps the divisions by lifetime in ColorOf and SizeOf away from zero.
  p.lifetime = std::max(random_.Range(startLifetime.x, startLifetime.y), 1e-3f);
  p.startSize = random_.Range(startSize.x, startSize.y);
  p.startColor = startColor;
  particles_.push_back(p);
}

void ParticleSystem::EmitOver(float from, float to) {
  // Carries the fraction of a particle over: 20 a second over 1/30 s adds 0.67, so the first step
  // emits none and the second 1, with 0.33 left.
  emitDebt_ += emissionRate * (to - from);
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  Emit(n);
  for (const Burst& b : bursts) {
    // `from` is excluded and `to` included, so a burst on the border of two steps fires once.
    // Bursts at 0 are left to Play and to the wrap in Step.
    if (b.time > from && b.time <= to) Emit(b.count);
  }
}

void ParticleSystem::Advance(float dt) {
  const Vec3 gravity(0, -9.81f * gravityModifier, 0);
  // Clamped so that strong drag stops a particle instead of reversing it.
  const float damp = Clamp01(1 - dt * drag);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * damp;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0)) return;
  // Short steps, so a long frame or a warm-up spreads particles along their paths instead of
  // bunching them at the emitter.
  constexpr float kMaxStep = 1.0f / 30.0f;
  while (seconds > 0) {
    float step = std::min(seconds, kMaxStep);
    Step(step);
    seconds -= step;
  }
}

void ParticleSystem::Step(float dt) {
  // Runs before emission, so new particles are not aged in the step that creates them.
  Advance(dt);
  float left = dt;
  while (left > 0 && playing_) {
    // Cuts the step at the cycle's end: with duration 1 and cycle time 0.98, a step of 0.03 emits
    // over 0.02, wraps, then emits over 0.01.
    float step = std::min(left, duration - cycleTime_);
    EmitOver(cycleTime_, cycleTime_ + step);
    cycleTime_ += step;
    left -= step;
    if (cycleTime_ >= duration) {
      if (!looping) {
        playing_ = false;
      } else {
        cycleTime_ = 0;
        for (const Burst& b : bursts) {
          if (b.time <= 0) Emit(b.count);
        }
      }
    }
  }
}

void ParticleSystem::LateUpdate() {
  Simulate(time().deltaTime);
}

Vec4 ParticleSystem::ColorOf(const Particle& p) const {
  float t = Clamp01(p.age / p.lifetime);
  return glm::mix(p.startColor, endColor, t);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.startSize * Lerp(1, endSizeMultiplier, p.age / p.lifetime);
}

}  // namespace engine
