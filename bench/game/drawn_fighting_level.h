#pragma once
// The fighting level drawn by the GL renderer at the size of the offscreen window, as the game
// draws it: the body poses of physics, the screen input and the canvas at that size.
#include "app/drawn_poses.h"
#include "app/screen_input.h"
#include "bench/render/offscreen_window.h"
#include "engine/render/gl/gl_renderer.h"
#include "fighting_level.h"

namespace bench {

// Adds the renderer, then builds the level with `perSide` stickmen a side; frames are drawn.
inline engine::GlRenderer* BuildDrawn(FightingLevel& level, int perSide,
                                      const engine::GlRenderer::Settings& drawing = {}) {
  auto* renderer = level.scene.AddSystem<engine::GlRenderer>(level.scene, &level.loop, drawing);
  renderer->SetViewport(kWidth, kHeight);
  renderer->SetBodyPoses(app::PhysicsBodyPoses());
  app::AddScreenInput(level.scene);
  app::SetScreenSize(level.scene, engine::Vec2(kWidth, kHeight));
  level.draw = true;
  level.Build(perSide);
  return renderer;
}

}  // namespace bench
