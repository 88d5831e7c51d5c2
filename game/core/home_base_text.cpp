/*
 * Turns a base's floating text towards the camera and pops its scale when the text changes. Start
 * launches the turning routine, while UpdateText sets the string and restarts a separate scaling
 * routine. One writes rotation and the other scale, so both can run side by side.
 */
#include "game/core/home_base_text.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "game/core/game_data.h"

namespace game {

namespace {
engine::Quat Nlerp(engine::Quat a, const engine::Quat& b, float t) {
  t = engine::Clamp01(t);
  // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
  // the shorter way round.
  if (glm::dot(a, b) < 0) a = -a;
  return glm::normalize(a * (1 - t) + b * t);
}
}  // namespace

void HomeBaseText::Awake() {
  data_ = GameData::Instance();
}

void HomeBaseText::Start() {
  if (!camTransform) {
    if (auto* cam = scene().FindObjectOfType<engine::Camera>()) camTransform = &cam->gameObject();
  }
  RestartRoutine(faceHandle_, FaceCamera());
}

engine::Routine HomeBaseText::FaceCamera() {
  while (true) {
    if (engine::GameObject* cam = camTransform.get()) {
      const engine::Vec3 to = cam->transform().position() - transform().position();
      // Only the yaw counts: the text stays upright.
      if (to.x != 0 || to.z != 0) {
        // Yaw is measured from +z towards +x: a camera straight along +x gives 90, and the default
        // modifier makes it 270.
        const float yaw = glm::degrees(std::atan2(to.x, to.z));
        const engine::Quat goal = engine::QuatFromEuler({0, yaw + rotationYModifier, 0});
        transform().SetRotation(Nlerp(transform().rotation(), goal, rotationToCamSpeed));
      }
    }
    co_await engine::NextFrame{};
  }
}

void HomeBaseText::UpdateText(const std::string& value) {
  if (engine::TextMesh* t = text.get()) {
    t->text = value;
    if (auto* r = t->GetComponent<engine::MeshRenderer>()) r->castShadows = false;
  }
  PopUpAnim();
}

void HomeBaseText::PopUpAnim() {
  const auto* data = data_.get();
  const bool playing = data && data->IsPlaying;
  const float size = playing ? scaleOnCount : scaleOnFinish;
  const engine::AnimationCurve* curve = &popCurve;
  // Missing game data counts as not playing with the meta layer off.
  if (!playing) curve = data && data->MetaEnabled() ? &popFinalCurve : &popFinalCurveNM;
  RestartRoutine(popHandle_, Pop(size, curve));
}

engine::Routine HomeBaseText::Pop(float size, const engine::AnimationCurve* curve) {
  // The small floor keeps the division below valid when the timer is zero or negative.
  const float length = popAnimTimer > 0 ? popAnimTimer : 1e-3f;
  float t = 0;
  while (true) {
    t += time().deltaTime;
    const float u = engine::Clamp01(t / length);
    PopTarget().transform().SetLocalScale(engine::Vec3(size * curve->Evaluate(u)));
    co_await engine::NextFrame{};
    // Tested after the scale is written, so the curve's value at 1 is applied before the routine
    // ends.
    if (t >= length) co_return;
  }
}

}  // namespace game
