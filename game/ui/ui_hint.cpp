/*
 * Plays the aiming hint as an endless routine: place the finger, fade in, drag, hold, fade out,
 * pause. Each step is awaited, so they run strictly one after another.
 */
#include "game/ui/ui_hint.h"

#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"

namespace game {

void UI_Hint::OnEnable() {
  strokes_ = 0;
  RestartRoutine(loop_, Strokes());
}

void UI_Hint::SetAlpha(float a) {
  for (const auto& g : fading) {
    if (engine::Graphic* graphic = g.get()) graphic->SetTint({1, 1, 1, engine::Clamp01(a)});
  }
}

engine::Routine UI_Hint::Strokes() {
  // Eases out: the finger starts quickly and settles, as a real pull does.
  const engine::AnimationCurve easeOut({{0, 0, 0, 2}, {1, 1, 0, 0}});
  for (;;) {
    // From the second stroke on this jump back comes after the fade-out, when the fading pieces
    // are at alpha 0.
    if (engine::RectTransform* f = finger.get()) f->anchoredPosition = dragFrom;
    co_await engine::RunTween(scene(), {fadeSeconds}, [this](float b) {
      SetAlpha(b);
      return true;
    });
    co_await engine::TweenAnchoredPosition(finger, dragFrom, dragTo, {dragSeconds, easeOut});
    co_await engine::WaitForSeconds{holdSeconds};
    co_await engine::RunTween(scene(), {fadeSeconds}, [this](float b) {
      SetAlpha(1 - b);
      return true;
    });
    co_await engine::WaitForSeconds{pauseSeconds};
    // Counted after the pause, so a stroke that is cut short does not count.
    ++strokes_;
  }
}

}  // namespace game
