/*
 * Changes a 3D text and pulses its scale. Every pulse starts from and returns to the scale
 * recorded in Awake, so one cut short by the next does not make the text drift in size.
 */
#include "game/presentation/score_text.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"

namespace game {

void ScoreText::Awake() {
  baseScale = transform().localScale();
  if (!scoreText) scoreText = GetComponent<engine::TextMesh>();
}

void ScoreText::UpdateText(const std::string& newText) {
  if (engine::TextMesh* text = scoreText.get()) text->text = newText;
  RestartRoutine(pulse_, Pulse());
}

engine::Routine ScoreText::Pulse() {
  const engine::Vec3 top = baseScale * popUpScaleMod;
  transform().SetLocalScale(top);
  float t = 0;
  for (;;) {
    co_await engine::NextFrame{};
    t += time().deltaTime;
    if (t >= popUpTimer) break;
    // With the defaults, 0.15 s in is halfway, at 1.1 times the base scale.
    transform().SetLocalScale(engine::Lerp(top, baseScale, t / popUpTimer));
  }
  transform().SetLocalScale(baseScale);
}

}  // namespace game
