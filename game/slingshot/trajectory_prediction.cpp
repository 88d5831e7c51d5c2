#include "game/slingshot/trajectory_prediction.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"

namespace game {

namespace {
ObjectTrajectoryPrediction* g_instance = nullptr;
}

ObjectTrajectoryPrediction* ObjectTrajectoryPrediction::Instance() {
  return g_instance;
}

void ObjectTrajectoryPrediction::Awake() {
  g_instance = this;
}

void ObjectTrajectoryPrediction::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}

void ObjectTrajectoryPrediction::FixedUpdate() {
  if (!isDrawing) return;
  pointsLerpModifier += 5 * time().deltaTime;
  if (pointsLerpModifier >= 1) pointsLerpModifier -= 1;
}

float ObjectTrajectoryPrediction::FloorTop() const {
  GameData* data = GameData::Instance();
  const LevelData* level = data ? data->LevelData() : nullptr;
  const engine::GameObject* floor = level ? level->Floor.get() : nullptr;
  if (!floor) return 0;
  const engine::Transform& t = floor->transform();
  if (const auto* box = floor->GetComponent<engine::BoxCollider>())
    return t.TransformPoint(box->center).y + box->size.y * t.lossyScale().y / 2;
  // Without a box the floor is taken as one of unit height, scaled in y.
  return t.position().y + t.lossyScale().y / 2;
}

std::vector<engine::Vec3> ObjectTrajectoryPrediction::GetPositions(const engine::Vec3& startPos,
                                                                   const engine::Vec3& direction,
                                                                   float force, float drag,
                                                                   float moveFingerValue) {
  std::vector<engine::Vec3> out;
  const float floorTop = FloorTop();
  // The physics step, so the arc follows what the launched body will do.
  const float dt = time().fixedDeltaTime > 0 ? time().fixedDeltaTime : 0.017f;
  const int perDot = std::max(1, static_cast<int>(pointInterval / dt + 0.5f));
  const engine::Vec3 gravity = engine::PhysicsWorld::Get(scene()).gravity();
  // The velocity the launch will use, its upward boost included.
  engine::Vec3 v = direction * force + engine::vec3::up * DirectionYModifier(moveFingerValue) *
                                           HumanoidYPushMult(moveFingerValue);
  engine::Vec3 p = startPos;
  engine::Vec3 prev = p;
  for (int n = 0; p.y > floorTop && n < maxSteps; ++n) {
    v = (v + gravity * dt) * engine::Clamp01(1 - dt * drag);
    const engine::Vec3 next = p + v * dt;
    if (n % perDot == 0) out.push_back(engine::Lerp(p, next, pointsLerpModifier));
    prev = p;
    p = next;
  }
  // The mark on the last segment, just above the floor.
  const engine::Vec3 seg = p - prev;
  const float len = glm::length(seg);
  if (len > 1e-6f) {
    const engine::Vec3 d = seg / len;
    for (int i = 0; p.y <= floorTop + trajectoryMarkYModifier && i < maxSteps; ++i) p -= d * 0.1f;
  }
  lastPointPosNotLerped = p;
  return out;
}

void ObjectTrajectoryPrediction::UpdateTrajectory(const engine::Vec3& startPos,
                                                  const engine::Vec3& direction, float force,
                                                  float drag, float moveFingerValue,
                                                  bool stretched) {
  isDrawing = true;
  if (stretched) {
    points = GetPositions(startPos, direction, force, drag, moveFingerValue);
    PlaceMark();
  } else {
    isDrawing = false;
    points.clear();
    DestroyTrajectoryMark();
  }
}

void ObjectTrajectoryPrediction::PlaceMark() {
  engine::GameObject* mark = CurrentTrajectoryMark.get();
  if (!mark) {
    GameData* data = GameData::Instance();
    LevelData* level = data ? data->LevelData() : nullptr;
    mark = scene().CreateObject("TrajectoryMark", level ? &level->gameObject() : nullptr);
    CurrentTrajectoryMark = mark;
  }
  mark->transform().SetPosition(lastPointPosNotLerped);
}

void ObjectTrajectoryPrediction::StopTrajectoryPrediction() {
  isDrawing = false;
  points.clear();
  DestroyTrajectoryMark();
}

void ObjectTrajectoryPrediction::DestroyTrajectoryMark() {
  if (engine::GameObject* mark = CurrentTrajectoryMark.get()) scene().Destroy(mark);
  CurrentTrajectoryMark.reset();
}

}  // namespace game
