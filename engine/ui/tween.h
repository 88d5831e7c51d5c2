#pragma once
#include <functional>
#include <utility>

#include "engine/core/animation_curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Graphic;
class RectTransform;
class Scene;

enum class TweenClock {
  Scaled,     // frame time; holds still at time scale 0
  Unscaled,   // real frame time, for menus shown while the game is paused
  FixedStep,  // advances once per physics step by its length
};

struct TweenSettings {
  TweenSettings(float durationSeconds = 0.3f, AnimationCurve easeCurve = {},
                TweenClock tweenClock = TweenClock::Scaled)
      : duration(durationSeconds), ease(std::move(easeCurve)), clock(tweenClock) {}

  // [Units: s] 0 or less jumps straight to the end value.
  float duration = 0.3f;
  // Maps progress (0..1) to the blend between the start and end values (0 start, 1 end); may
  // overshoot for a pop. Empty: linear.
  AnimationCurve ease;
  TweenClock clock = TweenClock::Scaled;
};

// The blend a tween applies `elapsed` seconds in (progress clamped to 0..1 before easing).
float TweenBlend(const TweenSettings& settings, float elapsed);

// Tweens are routines: start them on the component that owns the motion,
// `StartRoutine(TweenScale(panel, vec3::zero, vec3::one, {0.25f}))`, or `co_await` one inside a
// routine. The start value is applied at once, then once per frame (or physics step); the last
// value applied is exactly `to`. Stopping the routine leaves the value where it is. A tween whose
// target is destroyed simply ends.
Routine TweenScale(Ref<GameObject> target, Vec3 from, Vec3 to, TweenSettings settings = {});
Routine TweenAnchoredPosition(Ref<RectTransform> target, Vec2 from, Vec2 to,
                              TweenSettings settings = {});
Routine TweenColor(Ref<Graphic> target, Vec4 from, Vec4 to, TweenSettings settings = {});

// The common driver: calls `apply(blend)` as above, with a blend of exactly 1 last; `apply`
// returns false when its target is gone, which ends the tween.
Routine RunTween(Scene& scene, TweenSettings settings, std::function<bool(float)> apply);

}  // namespace engine
