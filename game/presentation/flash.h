#pragma once
// A full-screen colour that fades from startColor to finishColor each time its object is shown,
// then hides the object again, so that it can simply be shown once more to replay.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
}

namespace game {

class Flash : public engine::Component {
 public:
  engine::Ref<engine::Image> flash;  // taken from the object when not set
  float flashTimer = 0.3f;           // [Units: s]
  engine::Vec4 startColor{1, 1, 1, 0.8f};
  engine::Vec4 finishColor{1, 1, 1, 0};

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Play();
  engine::RoutineHandle routine_;
};

}  // namespace game
