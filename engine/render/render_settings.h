#pragma once
#include <memory>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/render/material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene-wide look: fog, ambient light and the sky. One per scene, made on first use.
class RenderSettings : public SceneSystem {
 public:
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Vec4 fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStartDistance = 10;  // [Units: m] linear
  float fogEndDistance = 60;    // [Units: m] linear [Limit: > start]
  float fogDensity = 0.02f;     // [Units: 1/m] exponential modes
  Vec4 ambientLight{0.35f, 0.35f, 0.4f, 1};
  // A Sky material (sky.h); nullptr: the camera's background colour.
  std::shared_ptr<Material> skybox;

  // How much of the fog colour covers a point `distance` metres from the camera. [Limit: 0..1]
  float FogFactor(float distance) const;

  static RenderSettings& Of(Scene& scene);
};

}  // namespace engine
