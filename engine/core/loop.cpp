#include "engine/core/loop.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

void Loop::RunFrame(double realDeltaSeconds, bool draw) {
  scene_.MakeCurrent();
  Time& t = scene_.time();

  // 0. The clock.
  const float real = static_cast<float>(
      std::clamp(realDeltaSeconds, 0.0, static_cast<double>(t.maximumDeltaTime)));
  ++t.frameCount;
  t.unscaledDeltaTime = real;
  t.unscaledTime += real;
  t.deltaTime = real * t.timeScale;
  t.time += t.deltaTime;

  // 1. Start of components enabled since the last frame.
  scene_.RunStarts();

  // 2. Physics steps, each with FixedUpdate and fixed-step routines before it.
  accumulator_ += t.deltaTime;
  RunPhysicsSteps();

  // 3. Input, then Update.
  scene_.ForEachSystem([](SceneSystem& s) { s.BeforeUpdate(); });
  scene_.RunUpdate();

  // 4. Routines waiting for the next frame or for a time.
  scene_.routines().ResumeFrame();

  // 5. Delayed named calls that are due.
  scene_.invokes().RunDue();
  scene_.ForEachSystem([&t](SceneSystem& s) { s.AfterUpdate(t.deltaTime); });

  // 6. Animation, then LateUpdate.
  scene_.ForEachSystem([&t](SceneSystem& s) { s.Animate(t.deltaTime); });
  scene_.RunLateUpdate();

  // 7. Drawing, then end-of-frame routines.
  if (draw) {
    scene_.ForEachSystem([](SceneSystem& s) { s.Draw(); });
  }
  scene_.routines().ResumeEndOfFrame();

  // 8. Objects destroyed during the frame go away.
  scene_.ProcessDestroyed();
}

void Loop::RunPhysicsSteps() {
  Time& t = scene_.time();
  if (t.fixedDeltaTime <= 0) {
    // Time scale 0: no step at all, and nothing saved up for a burst later.
    accumulator_ = 0;
    return;
  }
  const float frameDelta = t.deltaTime;
  float scale = t.timeScale;
  // Guards against float dust leaving a step unrun when the frame holds exactly one.
  const double epsilon = 1e-7;
  while (accumulator_ + epsilon >= t.fixedDeltaTime) {
    const float step = t.fixedDeltaTime;  // may change inside the step; takes effect next step
    accumulator_ -= step;
    ++t.fixedStepCount;
    t.fixedTime += step;
    t.inFixedStep = true;
    t.deltaTime = step;
    scene_.RunFixedUpdate();
    scene_.routines().ResumeFixedStep();
    scene_.ForEachSystem([step](SceneSystem& s) { s.PhysicsStep(step); });
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
    if (t.fixedDeltaTime <= 0) {
      accumulator_ = 0;
      break;
    }
    // A step that changed the time scale (a slow motion setting in) changes it for the rest of
    // this frame's real time too. Left at the old scale, the remainder would be worked off in
    // the new, shorter steps: a dozen or more physics steps in one frame.
    if (t.timeScale != scale && scale > 0) {
      accumulator_ *= static_cast<double>(t.timeScale) / scale;
      scale = t.timeScale;
    }
  }
}

}  // namespace engine
