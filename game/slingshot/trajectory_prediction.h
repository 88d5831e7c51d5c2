#pragma once
// The predicted arc of the player's shot while the slingshot is pulled: the same integration as
// a launched body (gravity, then the per-step drag damping), from the seat's position, with the
// slingshot's push direction and force. Drawing the dots and the landing mark comes with the
// presentation; this keeps the arc, its landing point and the player's upward boost.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class ObjectTrajectoryPrediction : public engine::Component {
 public:
  float trajectoryMarkYModifier = 0.1f;  // [Units: m] the mark above the floor's top
  float pointInterval = 0.1f;            // [Units: s] between two dots of the arc
  float directionYModifierMin = 0.075f, directionYModifierMax = 0.025f;
  float maxInputValue = 1;  // [Units: finger units] counted as a full pull
  float hYPushMultMin = 20, hYPushMultMax = 40;
  // Bounds every loop: a drag that stops the body in one step, or a start below the floor,
  // still ends the arc here.
  int maxSteps = 2000;
  float pointsLerpModifier = 0;  // marching phase of the dots, 0..1
  bool isDrawing = false;

  engine::Vec3 lastPointPosNotLerped{0};  // the landing point of the last arc [Units: m]
  std::vector<engine::Vec3> points;       // the arc's dots, in order [Units: m]
  // The landing mark while an arc is shown: the aim point of the super hit and of the camera.
  // Placed at lastPointPosNotLerped, under the arena so a reload takes it away.
  engine::Ref<engine::GameObject> CurrentTrajectoryMark;

  // The scene's instance, or null.
  static ObjectTrajectoryPrediction* Instance();

  float DirectionYModifier(float moveFingerValue) const {
    return engine::Lerp(directionYModifierMin, directionYModifierMax,
                        moveFingerValue / maxInputValue);
  }
  float HumanoidYPushMult(float moveFingerValue) const {
    return engine::Lerp(hYPushMultMin, hYPushMultMax, moveFingerValue / maxInputValue);
  }
  // [Units: m, unit vector, m/s, 1/s, finger units] The arc's dots from `startPos`; the landing
  // point goes to lastPointPosNotLerped. The arc ends at the floor's top.
  std::vector<engine::Vec3> GetPositions(const engine::Vec3& startPos,
                                         const engine::Vec3& direction, float force, float drag,
                                         float moveFingerValue);
  void UpdateTrajectory(const engine::Vec3& startPos, const engine::Vec3& direction, float force,
                        float drag, float moveFingerValue, bool stretched);
  void DrawTrajectory() { isDrawing = true; }
  void StopTrajectoryPrediction();
  void DestroyTrajectoryMark();

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  float FloorTop() const;
  void PlaceMark();
};

}  // namespace game
