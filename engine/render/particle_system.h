#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {

struct Particle {
  Vec3 position{0};    // [Units: m] world
  Vec3 velocity{0};    // [Units: m/s]
  float age = 0;       // [Units: s]
  float lifetime = 1;  // [Units: s] > 0
  float startSize = 0.1f;
  Vec4 startColor{1};
};

// Sprites emitted from the object's position, simulated in world space on scaled time in
// LateUpdate, so a headless run carries them exactly as a drawn one does. Each system has its
// own random sequence: effects never shift the game's.
class ParticleSystem : public Component {
 public:
  struct Burst {
    float time = 0;  // [Units: s] into each cycle
    int count = 10;
  };
  enum class Blend { Alpha, Additive };
  enum class Shape { Sphere, Cone };  // cone opens around the object's +y

  float duration = 1;  // [Units: s] one cycle [Limit: > 0]
  bool looping = true;
  bool playOnAwake = true;
  float emissionRate = 10;  // [Units: 1/s]
  std::vector<Burst> bursts;
  Vec2 startLifetime{1, 1};    // [Units: s] min, max
  Vec2 startSpeed{1, 2};       // [Units: m/s] min, max
  Vec2 startSize{0.1f, 0.2f};  // [Units: m] min, max
  Vec4 startColor{1, 1, 1, 1};
  Vec4 endColor{1, 1, 1, 0};  // colour at the end of life, blended linearly
  float endSizeMultiplier = 1;
  float gravityModifier = 0;  // times 9.81 m/s² downwards
  float drag = 0;             // [Units: 1/s]
  Shape shape = Shape::Cone;
  float shapeAngle = 25;     // [Units: degrees] cone half angle
  float shapeRadius = 0.1f;  // [Units: m] sphere radius / cone base
  Blend blend = Blend::Alpha;
  int maxParticles = 500;
  std::uint32_t seed = 0;  // 0: from the object's name

  void Play();
  // Stops emitting; live particles fade out as usual (or vanish with `clear`).
  void Stop(bool clear = false);
  void Emit(int count);
  // Runs the simulation forward, as if `seconds` had passed (also used by LateUpdate).
  void Simulate(float seconds);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  std::size_t particleCount() const { return particles_.size(); }
  float cycleTime() const { return cycleTime_; }

  // Colour and size of a particle now, for drawing.
  Vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void EmitOne();
  void Advance(float dt);
  void Step(float dt);
  void EmitOver(float from, float to);

  Random random_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
};

}  // namespace engine
