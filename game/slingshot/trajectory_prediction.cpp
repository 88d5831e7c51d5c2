/*
 * Previews a shot as a row of marching dots and a mark at the landing point. UpdateTrajectory gets
 * the aim; GetPositions traces the arc, or takes the cached one, and slides the dots along it;
 * PlacePointsOnTrajectory puts pooled dots and the mark there. FixedUpdate advances the marching
 * phase and the pop-in timer while isDrawing is set, and DrawingRoutine keeps hiding surplus dots
 * and popping in new ones between aim updates. The index of a dot in the pool is also its place on
 * the arc.
 */
#include "game/slingshot/trajectory_prediction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "game/core/game_data.h"
#include "game/core/level_data.h"
#include "game/presentation/pop_up_on_init.h"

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
  // A newer instance may have taken over; only the registered one clears the pointer.
  if (g_instance == this) g_instance = nullptr;
}

void ObjectTrajectoryPrediction::FixedUpdate() {
  if (!isDrawing) return;
  const float dt = time().deltaTime;
  pointsLerpModifier += pointsMoveSpeed * dt;
  // Subtracting keeps the remainder, so the march stays even: 1.03 becomes 0.03.
  if (pointsLerpModifier >= 1) pointsLerpModifier -= 1;
  pointsActivationTimer += dt;
}

// The height where the arc ends, 0 without a level or floor. For a box of height 2 with a y scale
// of 3 it is 3 above the box's centre. Only the y extent is used, so the floor is taken to be
// level.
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
  // The physics step, so the arc follows what the launched body will do; a dot every
  // pointInterval of it.
  const float dt = time().fixedDeltaTime > 0 ? time().fixedDeltaTime : 0.017f;
  // The velocity the launch will use, its upward boost included.
  const engine::Vec3 launch = direction * force + engine::vec3::up *
                                                      DirectionYModifier(moveFingerValue) *
                                                      HumanoidYPushMult(moveFingerValue);
  // TraceArc reads nothing besides this record, which is why equal inputs allow the cached arc to
  // be used. A value the trace newly depends on has to be added here too, or the preview goes
  // stale.
  const ArcInputs in{startPos,
                     launch,
                     engine::PhysicsWorld::Get(scene()).gravity(),
                     drag,
                     FloorTop(),
                     dt,
                     pointInterval,
                     trajectoryMarkYModifier,
                     maxSteps};
  // A held pull gives the same arc step after step; only the dots' marching phase moves on.
  if (!arcCached_ || !(in == arcInputs_)) {
    TraceArc(in);
    arcInputs_ = in;
    arcCached_ = true;
  }
  std::vector<engine::Vec3> out;
  out.reserve(arcDotEnds_.size());
  // Each dot slides along its own interval as the phase grows; the last one along whatever is
  // left of the arc.
  engine::Vec3 dotFrom = startPos;
  for (const engine::Vec3& dotTo : arcDotEnds_) {
    // At the end of a phase each dot reaches the place where the next one began. When the phase
    // wraps, every dot falls back to where its predecessor just arrived, so the row seems to flow
    // on without a jump.
    out.push_back(engine::Lerp(dotFrom, dotTo, pointsLerpModifier));
    dotFrom = dotTo;
  }
  const int n = static_cast<int>(out.size());
  currentMaxPointActivatedCount = n;
  // When the arc gets shorter, the dots beyond it lose their shown state and pop in again once it
  // grows.
  if (n < activatedPointsCount) activatedPointsCount = n;
  lastPointPosNotLerped = arcMark_;
  // Lets PlaceMark work from now on, as lastPointPosNotLerped holds a landing point.
  hasArc_ = true;
  return out;
}

// Steps the flight until it meets the floor or maxSteps runs out, storing a point at the end of
// each dot's interval and the mark's place. A start at or below the floor gives no dots, and the
// mark stays at the start.
void ObjectTrajectoryPrediction::TraceArc(const ArcInputs& in) {
  arcDotEnds_.clear();
  const float dt = in.dt;
  // An interval of 0.1 s at a step of 0.02 s gives 5 steps per dot. At least 1, so that an
  // interval shorter than a step still yields dots.
  const int perDot = std::max(1, static_cast<int>(std::lround(in.pointInterval / dt)));
  // Clamped so that strong drag stops the body but never reverses it: drag 100 at 0.02 s would
  // give -1 and becomes 0.
  const float damping = engine::Clamp01(1 - dt * in.drag);
  engine::Vec3 v = in.launch;
  engine::Vec3 p = in.startPos;
  engine::Vec3 prev = p;
  int inInterval = 0;
  for (int n = 0; p.y > in.floorTop && n < in.maxSteps; ++n) {
    // Gravity first, then damping, and the position moves with the new velocity. Another order
    // would shift the arc a little at every step.
    v = (v + in.gravity * dt) * damping;
    prev = p;
    p += v * dt;
    // The landing point ends the last dot's interval even when that interval is not full.
    if (++inInterval == perDot || p.y <= in.floorTop) {
      arcDotEnds_.push_back(p);
      inInterval = 0;
    }
  }
  // The mark on the last segment, just above the floor.
  const engine::Vec3 seg = p - prev;
  const float len = glm::length(seg);
  // Without a step there is no segment to walk back along.
  if (len > 1e-6f) {
    const engine::Vec3 d = seg / len;
    // Walks back in pieces of 0.1. On a vertical fall to y -0.1, with the floor at 0 and a margin
    // of 0.25, four pieces bring the mark to 0.3. The limit on i ends the walk when the segment is
    // too flat to climb out.
    for (int i = 0; p.y <= in.floorTop + in.markAbove && i < in.maxSteps; ++i) p -= d * 0.1f;
  }
  arcMark_ = p;
}

void ObjectTrajectoryPrediction::UpdateTrajectory(const engine::Vec3& startPos,
                                                  const engine::Vec3& direction, float force,
                                                  float drag, float moveFingerValue,
                                                  bool stretched) {
  isDrawing = true;
  if (stretched) {
    points = GetPositions(startPos, direction, force, drag, moveFingerValue);
    PlacePointsOnTrajectory(points);
    return;
  }
  // Also ends DrawingRoutine, which tests this right after its wait and so cannot bring back the
  // mark destroyed below.
  isDrawing = false;
  points.clear();
  DeactivateTrajectoryPoints();
  DestroyTrajectoryMark();
}

void ObjectTrajectoryPrediction::DrawTrajectory() {
  pointsActivationTimer = 0;
  // Only one drawing routine may run; a second would pop dots in at extra moments.
  drawingRoutine_.Stop();
  drawingRoutine_ = StartRoutine(DrawingRoutine());
}

engine::Routine ObjectTrajectoryPrediction::DrawingRoutine() {
  // An empty list keeps the surplus dots hidden, the mark in place and the pop-ins going.
  const std::vector<engine::Vec3> none;
  for (;;) {
    PlacePointsOnTrajectory(none);
    co_await engine::NextFixedStep{};
    if (!isDrawing) co_return;
  }
}

void ObjectTrajectoryPrediction::PlacePointsOnTrajectory(
    const std::vector<engine::Vec3>& positions) {
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // Past the end of the pool CreateNewPoint appends, and as i grows by one the new dot gets
    // exactly index i.
    engine::GameObject* dot =
        i < trajectoryPointsPool.size() ? trajectoryPointsPool[i].get() : CreateNewPoint();
    if (!dot) {
      // Someone else destroyed a dot: a fresh one takes its place in the pool.
      dot = CreateNewPoint();
      // CreateNewPoint appended the dot at the end; it moves to the empty slot, so the pool keeps
      // its size and order. Its name was made from the end index and is set again.
      trajectoryPointsPool.pop_back();
      trajectoryPointsPool[i] = dot;
      dot->SetName("TrajectoryPoint_" + std::to_string(i));
    }
    dot->transform().SetPosition(positions[i]);
    dot->SetActive(true);
    if (i < 2) FadeDot(*dot, static_cast<int>(i));
  }
  // Hides the dots left from a longer arc. GetPositions has set the count before this runs with a
  // new arc.
  for (int k = currentMaxPointActivatedCount; k < static_cast<int>(trajectoryPointsPool.size());
       ++k)
    DeactivateTrajectoryPoint(k);
  PlaceMark();
  // Pops in at most one dot per call; the time left over counts towards the next.
  if (pointsActivationTimer >= intervalOnActivation) {
    pointsActivationTimer -= intervalOnActivation;
    ActivateNextTrajectoryElement();
  }
}

void ObjectTrajectoryPrediction::FadeDot(engine::GameObject& dot, int index) {
  const auto renderers = dot.GetComponentsInChildren<engine::MeshRenderer>();
  if (renderers.empty()) return;
  engine::MeshRenderer* r = renderers.front();
  // Read before the swap below. On later calls this is the fade material itself, so its colour is
  // carried on and only alpha changes.
  const engine::Vec4 old = r->material ? r->material->color() : engine::Vec4(1);
  std::shared_ptr<engine::Material>& fade = fadeMaterials_[index];
  // Made once per index and kept. It is a copy, so fading does not touch the source material, and
  // the two dots need one each because their alphas differ.
  if (!fade) {
    const engine::Material* from =
        transparentPointMaterial ? transparentPointMaterial.get() : r->material.get();
    fade = from ? std::make_shared<engine::Material>(*from)
                : std::make_shared<engine::Material>("TrajectoryPointFade");
    fade->renderQueue = std::max(fade->renderQueue, 3000);  // drawn after the solid dots
  }
  r->material = fade;
  // The arc fades in at its start as the dots march: the first dot from 0 to 0.5, the second
  // from 0.5 to 1.
  const float alpha = pointsLerpModifier * 0.5f + (index == 0 ? 0.0f : 0.5f);
  fade->SetColor(engine::Vec4(old.r, old.g, old.b, alpha));
}

engine::GameObject* ObjectTrajectoryPrediction::CreateNewPoint() {
  engine::GameObject* dot = nullptr;
  const engine::Vec3 at = transform().position();
  if (const engine::Template* t = scene().templates().Find(pointTemplate))
    dot = scene().Instantiate(*t, at, engine::IdentityQuat(), &gameObject());
  // Without a usable template the dot is a bare object, so the pool and its indices still work.
  if (!dot) {
    dot = scene().CreateObject("", &gameObject());
    dot->transform().SetPosition(at);
  }
  // Stays hidden until PlacePointsOnTrajectory has given it a position.
  dot->SetActive(false);
  // The size before the append is the index the dot is about to get.
  dot->SetName("TrajectoryPoint_" + std::to_string(trajectoryPointsPool.size()));
  trajectoryPointsPool.emplace_back(dot);
  return dot;
}

void ObjectTrajectoryPrediction::ActivateNextTrajectoryElement() {
  if (activatedPointsCount >= currentMaxPointActivatedCount) return;
  const auto index = static_cast<std::size_t>(activatedPointsCount);
  if (index < trajectoryPointsPool.size()) {
    if (engine::GameObject* dot = trajectoryPointsPool[index].get()) {
      for (PopUpOnInit* pop : dot->GetComponentsInChildren<PopUpOnInit>(true)) pop->StartScaling();
    }
  }
  // Counts on even if the dot is gone, so a lost dot does not hold up those after it.
  ++activatedPointsCount;
  engine::GameObject* mark = CurrentTrajectoryMark.get();
  // The mark pops in with the last dot but one: of 10 dots, when the ninth starts. isMarkShowed
  // keeps it from popping in again until a new mark is made.
  if (activatedPointsCount >= currentMaxPointActivatedCount - 1 && mark && !isMarkShowed) {
    for (PopUpOnInit* pop : mark->GetComponentsInChildren<PopUpOnInit>(true)) pop->StartScaling();
    isMarkShowed = true;
  }
}

void ObjectTrajectoryPrediction::DeactivateTrajectoryPoint(int index) {
  if (index < 0 || index >= static_cast<int>(trajectoryPointsPool.size())) return;
  engine::GameObject* dot = trajectoryPointsPool[static_cast<std::size_t>(index)].get();
  if (!dot) return;
  if (dot->activeSelf()) dot->SetActive(false);
  // Parked at the predictor's own position, so no old arc position is left on a hidden dot.
  dot->transform().SetPosition(transform().position());
}

void ObjectTrajectoryPrediction::DeactivateTrajectoryPoints() {
  for (int i = 0; i < static_cast<int>(trajectoryPointsPool.size()); ++i)
    DeactivateTrajectoryPoint(i);
  // The next arc pops its dots in from the first one again.
  activatedPointsCount = 0;
  currentMaxPointActivatedCount = 0;
}

void ObjectTrajectoryPrediction::PlaceMark() {
  // Before the first arc of an aim there is no landing point to show.
  if (!hasArc_) return;
  engine::GameObject* mark = CurrentTrajectoryMark.get();
  // A mark already on its way out is replaced, not moved.
  if (mark && mark->isDestroying()) mark = nullptr;
  if (!mark) {
    GameData* data = GameData::Instance();
    LevelData* level = data ? data->LevelData() : nullptr;
    engine::GameObject* parent = level ? &level->gameObject() : nullptr;
    if (const engine::Template* t = scene().templates().Find(finalPointMark))
      mark = scene().Instantiate(*t, lastPointPosNotLerped, engine::IdentityQuat(), parent);
    if (!mark) mark = scene().CreateObject(kMarkTemplate, parent);
    CurrentTrajectoryMark = mark;
    // A fresh mark has not popped in yet; ActivateNextTrajectoryElement may start it.
    isMarkShowed = false;
  }
  mark->transform().SetPosition(lastPointPosNotLerped);
}

void ObjectTrajectoryPrediction::StopTrajectoryPrediction() {
  // Stopped first, so that the routine cannot place dots or a mark after the clearing below.
  drawingRoutine_.Stop();
  isDrawing = false;
  points.clear();
  DeactivateTrajectoryPoints();
  DisableTrajectroyMarkDelayed();
  activatedPointsCount = 0;
  currentMaxPointActivatedCount = 0;
  // Keeps PlaceMark from putting a new mark at the old landing point before the next aim has an
  // arc. The cached arc itself may stay, as it depends only on its inputs.
  hasArc_ = false;
}

void ObjectTrajectoryPrediction::DisableTrajectroyMarkDelayed() {
  engine::GameObject* mark = CurrentTrajectoryMark.get();
  if (!mark) return;
  // Running particles finish; new ones stop.
  for (engine::ParticleSystem* ps : mark->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->looping = false;
    ps->Stop();
  }
  // The delay of one second leaves the particles time to fade. The reference is dropped at once,
  // so an aim begun meanwhile gets its own mark and does not move the fading one.
  scene().Destroy(mark, 1.0f);
  CurrentTrajectoryMark.reset();
  isMarkShowed = false;
}

// Removes the mark without the fade, for a pull that was taken back and not shot.
void ObjectTrajectoryPrediction::DestroyTrajectoryMark() {
  if (engine::GameObject* mark = CurrentTrajectoryMark.get()) scene().Destroy(mark);
  CurrentTrajectoryMark.reset();
  isMarkShowed = false;
}

}  // namespace game
