/*
 * Drives timed changes of scale, position and colour as routines. Each typed tween wraps its
 * target in a callback that writes the blended value and reports whether the target still exists;
 * RunTween does the waiting and timing for all of them.
 */
#include "engine/ui/tween.h"

#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Unclamped, so an overshooting ease can pass the end value; blend 1 gives `to` bit for bit.
template <class T>
T Blend(const T& from, const T& to, float b) {
  return b == 1.0f ? to : from + (to - from) * b;
}

Routine Nothing() {
  co_return;
}
}  // namespace

float TweenBlend(const TweenSettings& settings, float elapsed) {
  const float progress = settings.duration > 0 ? Clamp01(elapsed / settings.duration) : 1.0f;
  if (settings.ease.empty()) return progress;
  // The end is forced to 1, so a curve that finishes elsewhere still lands on the target value.
  return progress >= 1.0f ? 1.0f : settings.ease.Evaluate(progress);
}

// The settings and the callback are taken by value because the routine outlives the call that made
// it; the scene is only referenced and must outlast it.
Routine RunTween(Scene& scene, TweenSettings settings, std::function<bool(float)> apply) {
  if (settings.duration <= 0) {
    apply(1.0f);
    co_return;
  }
  if (!apply(TweenBlend(settings, 0))) co_return;
  const Time& time = scene.time();
  float elapsed = 0;
  for (;;) {
    if (settings.clock == TweenClock::FixedStep) {
      co_await NextFixedStep{};
      elapsed += time.fixedDeltaTime;
    } else {
      co_await NextFrame{};
      elapsed += settings.clock == TweenClock::Scaled ? time.deltaTime : time.unscaledDeltaTime;
    }
    // Leaving before the blend keeps the last step exact: with a duration of 0.25 and frames of
    // 0.1, a linear tween applies 0, 0.4, 0.8 and then 1.
    if (elapsed >= settings.duration) break;
    if (!apply(TweenBlend(settings, elapsed))) co_return;
  }
  apply(1.0f);
}

Routine TweenScale(Ref<GameObject> target, Vec3 from, Vec3 to, TweenSettings settings) {
  GameObject* o = target.get();
  if (!o) return Nothing();
  // The scene comes from o, not target, because the capture moves target and the order in which
  // arguments are evaluated is not fixed.
  return RunTween(o->scene(), std::move(settings), [target = std::move(target), from, to](float b) {
    GameObject* t = target.get();
    if (t) t->transform().SetLocalScale(Blend(from, to, b));
    return t != nullptr;
  });
}

Routine TweenAnchoredPosition(Ref<RectTransform> target, Vec2 from, Vec2 to,
                              TweenSettings settings) {
  RectTransform* r = target.get();
  if (!r) return Nothing();
  return RunTween(r->scene(), std::move(settings), [target = std::move(target), from, to](float b) {
    RectTransform* t = target.get();
    if (t) t->anchoredPosition = Blend(from, to, b);
    return t != nullptr;
  });
}

Routine TweenColor(Ref<Graphic> target, Vec4 from, Vec4 to, TweenSettings settings) {
  Graphic* g = target.get();
  if (!g) return Nothing();
  return RunTween(g->scene(), std::move(settings), [target = std::move(target), from, to](float b) {
    Graphic* t = target.get();
    if (t) t->color = Blend(from, to, b);
    return t != nullptr;
  });
}

}  // namespace engine
