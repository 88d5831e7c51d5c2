#pragma once
#include <string>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class TextMesh;
}

namespace game {

class GameData;

// A base's 3D counter and end text: it eases upright towards the camera every frame and pops
// when its text changes. A new pop restarts from the beginning; the scale never stacks.
class HomeBaseText : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> text;
  engine::Ref<engine::GameObject> textTransform;  // what the pop scales (this object when empty)
  float scaleOnCount = 1.5f;                      // pop size while the level is played
  float scaleOnFinish = 1;                        // pop size of the end text
  float popAnimTimer = 0.5f;                      // [Units: s] [Limit: > 0]
  engine::AnimationCurve popCurve;                // over normalised time 0..1, during play
  engine::AnimationCurve popFinalCurve;           // end text, meta layer on
  engine::AnimationCurve popFinalCurveNM;         // end text, meta layer off
  float rotationYModifier = 180;    // [Units: degrees] added to the yaw towards the camera
  float rotationToCamSpeed = 0.1f;  // [Limit: 0..1] share of the remaining turn per frame
  // The camera's object, found by type when the text starts; the text stays put without one.
  engine::Ref<engine::GameObject> camTransform;

  // Shows `value` (no shadow) and pops.
  void UpdateText(const std::string& value);
  void PopUpAnim();
  bool IsPopping() const { return popHandle_.IsRunning(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine FaceCamera();
  engine::Routine Pop(float size, const engine::AnimationCurve* curve);
  engine::GameObject& PopTarget() { return textTransform ? *textTransform : gameObject(); }

  engine::Ref<game::GameData> data_;
  engine::RoutineHandle popHandle_;
  engine::RoutineHandle faceHandle_;
};

}  // namespace game
