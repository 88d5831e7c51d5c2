/*
 * Assembles a scene with its loop, input and renderer, and runs its frames. Create builds the
 * scene first because the others take a reference to it, and the loop before the renderer, which
 * receives a pointer to it.
 */
#include "app/stage.h"

#include "app/drawn_poses.h"
#include "app/screen_input.h"
#include "engine/render/gl/gl_renderer.h"

namespace app {

std::unique_ptr<Stage> Stage::Create(std::uint64_t seed, std::string* error,
                                     const engine::GlRenderer::Settings& drawing) {
  auto stage = std::make_unique<Stage>();
  stage->scene = std::make_unique<engine::Scene>(seed);
  stage->loop = std::make_unique<engine::Loop>(*stage->scene);
  stage->input = AddScreenInput(*stage->scene);
  stage->renderer =
      stage->scene->AddSystem<engine::GlRenderer>(*stage->scene, stage->loop.get(), drawing);
  // Returning null here also destroys the half-built stage.
  if (!stage->renderer->ok()) {
    if (error) *error = "drawing failed to start: " + stage->renderer->error();
    return nullptr;
  }
  stage->renderer->SetBodyPoses(PhysicsBodyPoses());
  return stage;
}

void Stage::RunFrame(double dt, int drawableWidth, int drawableHeight) {
  const engine::Vec2 size(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight));
  renderer->SetViewport(drawableWidth, drawableHeight);
  // Sizes are set before the loop runs, so this frame already uses them.
  SetScreenSize(*scene, size);
  loop->RunFrame(dt, true);
}

}  // namespace app
