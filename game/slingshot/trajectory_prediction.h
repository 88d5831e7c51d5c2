#pragma once
// The predicted arc of the player's shot while the slingshot is pulled: the same integration as
// a launched body (gravity, then the per-step drag damping), from the seat's position, with the
// slingshot's push direction and force, and the player's upward boost. The arc is shown as a
// row of pooled dots that march forward and pop in one after the other, and a landing mark at
// its end.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Material;
}

namespace game {

class ObjectTrajectoryPrediction : public engine::Component {
 public:
  // Template names of one dot and of the landing mark. A missing template is reported once by
  // the registry; the preview then uses plain objects, so the arc and the aim point still work.
  static constexpr const char* kPointTemplate = "TrajectoryPoint";
  static constexpr const char* kMarkTemplate = "TrajectoryMark";
  std::string pointTemplate = kPointTemplate;
  std::string finalPointMark = kMarkTemplate;
  // Drawn on the first two dots, which fade in at the arc's start. Each of those two dots gets
  // its own copy, so their alphas differ. Null: a copy of the dot's own material.
  std::shared_ptr<engine::Material> transparentPointMaterial;

  float trajectoryMarkYModifier = 0.1f;  // [Units: m] the mark above the floor's top
  float pointInterval = 0.1f;            // [Units: s] between two dots of the arc
  float directionYModifierMin = 0.075f, directionYModifierMax = 0.025f;
  float maxInputValue = 1;  // [Units: finger units] counted as a full pull
  float hYPushMultMin = 20, hYPushMultMax = 40;
  float pointsMoveSpeed = 5;           // [Units: 1/s] marching phase per second
  float intervalOnActivation = 0.05f;  // [Units: s] between two dot pop-ins
  // Bounds every loop, in physics steps: a drag that stops the body in one step, or a start
  // below the floor, still ends the arc here.
  int maxSteps = 2000;

  // --- State ---
  float pointsLerpModifier = 0;  // marching phase of the dots, 0..1
  float pointsActivationTimer = 0;
  int activatedPointsCount = 0;           // dots popped in on this aim
  int currentMaxPointActivatedCount = 0;  // dots on the current arc
  bool isDrawing = false;
  bool isMarkShowed = false;  // the mark's pop-in has started

  engine::Vec3 lastPointPosNotLerped{0};  // the landing point of the last arc [Units: m]
  std::vector<engine::Vec3> points;       // the arc's dots, in order [Units: m]
  // The dots made so far, in arc order; the pool only grows and its dots are never destroyed.
  std::vector<engine::Ref<engine::GameObject>> trajectoryPointsPool;
  // The landing mark while an arc is shown: the aim point of the super hit and of the camera.
  // Others may hide it (deactivate it); a destroyed mark is made again at the next placement.
  // Lives under the arena, so a reload takes it away.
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
  // [Units: m, unit vector, m/s, 1/s, finger units] The arc's dots from `startPos`, one per
  // pointInterval, shifted by the marching phase; the landing point goes to
  // lastPointPosNotLerped. The arc ends at the floor's top. Sets the arc's dot count.
  std::vector<engine::Vec3> GetPositions(const engine::Vec3& startPos,
                                         const engine::Vec3& direction, float force, float drag,
                                         float moveFingerValue);
  // Once per physics step while the player pulls. Not stretched: dots hidden, mark destroyed.
  void UpdateTrajectory(const engine::Vec3& startPos, const engine::Vec3& direction, float force,
                        float drag, float moveFingerValue, bool stretched);
  // The finger is down: the dots keep popping in and the mark keeps its place between updates.
  void DrawTrajectory();
  // After a shot or at the level's end: dots hidden at once, the mark fades out and goes 1 s
  // later.
  void StopTrajectoryPrediction();
  void DestroyTrajectoryMark();

  // Lays dots 0..n-1 on `positions` (making dots as needed), hides the dots past the arc's end,
  // places the mark and pops in at most one more dot.
  void PlacePointsOnTrajectory(const std::vector<engine::Vec3>& positions);
  engine::GameObject* CreateNewPoint();
  void ActivateNextTrajectoryElement();
  void DeactivateTrajectoryPoints();
  void DeactivateTrajectoryPoint(int index);
  // The mark stops emitting, is let go at once and destroyed 1 s later.
  void DisableTrajectroyMarkDelayed();

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  // Everything an arc depends on but the dots' marching phase.
  struct ArcInputs {
    engine::Vec3 startPos, launch, gravity;  // [Units: m, m/s, m/s^2]
    float drag, floorTop, dt, pointInterval, markAbove;
    int maxSteps;
    bool operator==(const ArcInputs&) const = default;
  };
  // Integrates the arc: the end of each dot's interval and the landing mark.
  void TraceArc(const ArcInputs& in);
  float FloorTop() const;
  void PlaceMark();
  void FadeDot(engine::GameObject& dot, int index);
  engine::Routine DrawingRoutine();

  engine::RoutineHandle drawingRoutine_;
  // The first two dots' own transparent materials.
  std::shared_ptr<engine::Material> fadeMaterials_[2];
  // An arc was computed on this aim; until then there is no landing point to mark.
  bool hasArc_ = false;
  // The last arc traced and what it was traced from.
  ArcInputs arcInputs_{};
  bool arcCached_ = false;
  std::vector<engine::Vec3> arcDotEnds_;
  engine::Vec3 arcMark_{0};
};

}  // namespace game
