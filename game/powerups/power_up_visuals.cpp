/*
 * Animates a pickup's model: it grows in, spins, and on disappearing flattens, sinks and destroys
 * the pickup. Both animations share the runningAnimation handle, so starting one replaces the
 * other. Each measures the parts of scaleShiftObject when it begins and addresses them by index,
 * so that list must not grow while one runs.
 */
#include "game/powerups/power_up_visuals.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/renderers.h"
#include "game/powerups/power_up.h"

namespace game {

namespace {

float Fraction(float t, float length) {
  // A length of zero or less counts as finished, which avoids dividing by zero and makes the
  // animation jump to its end.
  return length > 0 ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void PowerUpVisuals::Start() {
  // Climbs from the parent upwards and stops at the nearest PowerUp; one that is already set is
  // kept.
  for (engine::GameObject* o = gameObject().parent(); o && !powerUp; o = o->parent())
    powerUp = o->GetComponent<PowerUp>();
  AppearAnimation();
}

void PowerUpVisuals::Update() {
  // A turning model shows its shape from any side of the arena.
  if (engine::GameObject* o = spinObject.get()) {
    o->transform().SetLocalRotation(engine::AngleAxis(spinSpeed * time().deltaTime, {0, 1, 0}) *
                                    o->transform().localRotation());
  }
}

void PowerUpVisuals::UpdateText(const std::string& value) {
  engine::TextMesh* label = text.get();
  if (!label) return;
  label->text = value;
  if (auto* r = label->gameObject().GetComponent<engine::MeshRenderer>()) r->castShadows = false;
}

void PowerUpVisuals::AppearAnimation() {
  RestartRoutine(runningAnimation, Appear());
}

void PowerUpVisuals::DisappearAnimation() {
  if (engine::GameObject* gone = destoryOnDisappear.get()) {
    // Taken off the list before it is destroyed. The indexes shift, but the restart below measures
    // the remaining parts afresh.
    std::erase_if(scaleShiftObject, [gone](const auto& r) { return r.get() == gone; });
    scene().Destroy(gone);
  }
  destoryOnDisappear.reset();
  RestartRoutine(runningAnimation, Disappear());
}

engine::Routine PowerUpVisuals::Appear() {
  std::vector<engine::Vec3> scales(scaleShiftObject.size(), engine::Vec3(1));
  ForEachPart([&](std::size_t i, engine::Transform& t) { scales[i] = t.localScale(); });
  float t = 0;
  do {
    t += time().fixedDeltaTime;
    const float f = Fraction(t, animAppearTimer);
    ForEachPart([&](std::size_t i, engine::Transform& part) {
      // Starts with no width and three times the height. A part of scale (1, 1, 1) is at (0.5, 2,
      // 0.5) halfway.
      const engine::Vec3 from{0, 3 * scales[i].y, 0};
      part.SetLocalScale(from + (scales[i] - from) * f);
    });
    co_await engine::NextFixedStep{};
  } while (t < animAppearTimer);
  // Writes back the exact measured scale, free of rounding from the blend.
  ForEachPart([&](std::size_t i, engine::Transform& part) { part.SetLocalScale(scales[i]); });
  if (PowerUp* p = powerUp.get()) {
    // The collider is switched on after the growth ends; a Disappear that replaces this routine
    // earlier means it is never reached.
    if (engine::GameObject* c = p->colliderObject.get()) c->SetActive(true);
  }
}

engine::Routine PowerUpVisuals::Disappear() {
  std::vector<engine::Vec3> scales(scaleShiftObject.size(), engine::Vec3(1));
  std::vector<engine::Vec3> positions(scaleShiftObject.size(), engine::Vec3(0));
  ForEachPart([&](std::size_t i, engine::Transform& t) {
    scales[i] = t.localScale();
    positions[i] = t.localPosition();
  });
  float t = 0;
  do {
    t += time().fixedDeltaTime;
    const float f = Fraction(t, animAppearTimer);
    ForEachPart([&](std::size_t i, engine::Transform& part) {
      // Height stays while width and depth go to zero: halfway, (1, 1, 1) is (0.5, 1, 0.5) and the
      // part has sunk by 2.5.
      const engine::Vec3 to{0, scales[i].y, 0};
      part.SetLocalScale(scales[i] + (to - scales[i]) * f);
      part.SetLocalPosition(positions[i] + engine::Vec3(0, -5 * f, 0));
    });
    co_await engine::NextFixedStep{};
  } while (t < animAppearTimer);
  // The pickup goes with everything under it.
  scene().Destroy(gameObject().parent() ? gameObject().parent() : &gameObject());
}

void PowerUpVisuals::ForEachPart(
    const std::function<void(std::size_t, engine::Transform&)>& apply) {
  for (std::size_t i = 0; i < scaleShiftObject.size(); ++i) {
    // A destroyed part is skipped but keeps its index, so the others still match their measured
    // values.
    if (engine::GameObject* o = scaleShiftObject[i].get()) apply(i, o->transform());
  }
}

}  // namespace game
