#pragma once
// The aiming hint: a fingertip that presses below the slingshot and drags down, over and over,
// while the component is enabled. Stopping it (disable) leaves the pieces where they are; the
// owner hides the object with it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace game {

class UI_Hint : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> finger;  // the moving part
  // Fade in and out with each stroke (their tint's alpha; their colours stay as set).
  std::vector<engine::Ref<engine::Graphic>> fading;
  engine::Vec2 dragFrom{0, 0};   // [Units: reference units] the finger's anchoredPosition
  engine::Vec2 dragTo{0, -300};  // [Units: reference units]
  float fadeSeconds = 0.2f;      // [Units: s] [Limit: >= 0]
  float dragSeconds = 0.9f;      // [Units: s] [Limit: >= 0]
  float holdSeconds = 0.35f;     // [Units: s] at the end of the drag
  float pauseSeconds = 0.3f;     // [Units: s] between strokes

  // Full strokes played since the hint was last enabled.
  int strokes() const { return strokes_; }

 protected:
  void OnEnable() override;

 private:
  engine::Routine Strokes();
  void SetAlpha(float a);

  engine::RoutineHandle loop_;
  int strokes_ = 0;
};

}  // namespace game
