#pragma once

namespace engine {

class Scene;

// Runs frames of a scene in the engine's fixed order; the windowed and the headless app both
// drive it. See docs/architecture.md, "The frame".
class Loop {
 public:
  explicit Loop(Scene& scene) : scene_(scene) {}

  // One frame covering `realDeltaSeconds` of real time (capped at Time::maximumDeltaTime).
  // `draw` runs the systems' Draw phase.
  void RunFrame(double realDeltaSeconds, bool draw = false);

  Scene& scene() { return scene_; }
  // Scaled time not yet consumed by physics steps. [Units: s]
  double physicsBacklog() const { return accumulator_; }

 private:
  void RunPhysicsSteps();

  Scene& scene_;
  double accumulator_ = 0;
};

}  // namespace engine
