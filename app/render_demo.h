#pragma once
// A small scene that shows every drawing feature at once: gradient sky, fog, lit shapes with
// outlines and shadows, particles, a line strip with dots and a mark along an arc, a 3D text in
// Chinese turned to the camera, and an overlay panel with a button, a text and a radial fill.
// The screenshot in docs/ and the render smoke test are made from it.
#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace app {

// Where the demo puts things, so tests can look for them on screen.
struct RenderDemoLayout {
  engine::Vec3 redBall{-2.2f, 0.9f, 1.0f};  // centre of a red sphere [Units: m]
  engine::Vec3 text{0, 4.3f, 4};            // the 3D text's centre
  engine::Vec4 textColor{1, 0.85f, 0.2f, 1};
  engine::Vec4 buttonColor{0.18f, 0.72f, 0.36f, 1};
  // The button in pixels on a 540 × 960 screen (it scales with the width).
  engine::Vec2 buttonMin{318, 52}, buttonMax{508, 128};
};

// Builds into an empty scene; particles are already running when it returns.
RenderDemoLayout BuildRenderDemo(engine::Scene& scene);

}  // namespace app
