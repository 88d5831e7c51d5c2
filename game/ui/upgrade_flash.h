#pragma once
// A white flash over an upgrade button: each time its object is switched on it swells and fades,
// then switches itself off.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
}

namespace game {

class UpgradeFlash : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  float duration = 0.45f;  // [Units: s] scaled
  float growTo = 1.25f;    // times the rest size at the end

 protected:
  void OnEnable() override;

 private:
  engine::Routine Flash();
  engine::RoutineHandle handle_;
};

}  // namespace game
