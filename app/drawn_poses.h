#pragma once
#include "engine/render/gl/gl_renderer.h"

namespace app {

// Tells the renderer where each dynamic Rigidbody was before and after the last physics step,
// so bodies are drawn blended between the two (kinematic and disabled bodies draw as they are).
engine::GlRenderer::BodyPoses PhysicsBodyPoses();

}  // namespace app
