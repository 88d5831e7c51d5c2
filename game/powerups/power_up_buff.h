#pragma once
#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Light;
}  // namespace engine

namespace game {

// The short flash on a stickman as a power-up takes effect. The light's intensity follows the
// curve; the drawn glow (the renderer has no point lights) scales with the same curve.
class PowerUpBuff : public engine::Component {
 public:
  float animTimer = 1;        // [Units: s]
  float destroyTimer = 1.5f;  // [Units: s]
  engine::Ref<engine::Light> lightComp;
  float lightMaxIntensity = 1000;
  engine::AnimationCurve lightCurve;  // over [0, 1]
  engine::Ref<engine::GameObject> glow;
  float glowMaxScale = 1;

  // The intensity now, 0 .. lightMaxIntensity.
  float Intensity() const { return intensity_; }

 protected:
  void Start() override;

 private:
  engine::Routine LightAnimation();
  void Apply(float curveValue);
  float intensity_ = 0;
};

}  // namespace game
