#pragma once

namespace game {

// The loading bar's fill from frame to frame: it creeps forward but never runs ahead of the real
// load, and speeds up for its last stretch. One Step() per frame.
class LoadingBar {
 public:
  float smoothLoadingBarModifier = 0.01f;                // fill per frame on the way
  float smoothLoadingBarModifierAfter90Percent = 0.05f;  // fill per frame once near the end

  struct Result {
    float fill;            // the bar's fill after this frame [Limit: 0..1]
    bool allowActivation;  // the loaded scene may replace the loading one
    bool done;             // the load is complete and shown; stop stepping
  };

  // `progress` is what the loader reports: 0..0.9 while its activation is held back, 1 once the
  // new scene has taken over.
  Result Step(float progress);
  float fill() const { return fill_; }

 private:
  float fill_ = 0;
  float seen_ = 0;  // highest progress seen, normalised so that 0.9 reads as 1
  bool allow_ = false;
};

}  // namespace game
