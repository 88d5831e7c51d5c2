#pragma once
// The frame rate on a canvas text: the mean over each updateInterval of scaled time, with a
// running average and a median estimate that follows it in small steps.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace game {

class FPSDisplay : public engine::Component {
 public:
  float updateInterval = 0.5f;  // [Units: s]
  bool showMedian = false;
  float medianLearnrate = 0.05f;
  engine::Ref<engine::Text> uguiText;  // taken from the object when it starts

  float CurrentFPS() const { return currentFPS_; }
  float FPSMedian() const { return median_; }
  float FPSAverage() const { return average_; }
  void ResetMedianAndAverage();

 protected:
  void Start() override;
  void Update() override;

 private:
  float accum_ = 0;
  int frames_ = 0;
  float timeleft_ = 0;
  float currentFPS_ = 0;
  float median_ = 0;
  float average_ = 0;
};

}  // namespace game
