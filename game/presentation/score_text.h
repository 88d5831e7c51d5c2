#pragma once
// A 3D text that pulses when it changes: it jumps to popUpScaleMod times its size and settles
// back over popUpTimer seconds of scaled time.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class TextMesh;
}

namespace game {

class ScoreText : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> scoreText;  // taken from the object when not set
  float popUpTimer = 0.3f;                  // [Units: s]
  float popUpScaleMod = 1.2f;
  engine::Vec3 baseScale{1};  // the local scale when created

  void UpdateText(const std::string& newText);
  bool IsPulsing() const { return pulse_.IsRunning(); }

 protected:
  void Awake() override;

 private:
  engine::Routine Pulse();
  engine::RoutineHandle pulse_;
};

}  // namespace game
