/*
 * Scales an object in or out over physics steps and can destroy it afterwards or on a timer. Each
 * enable records the current scale and fills in missing body and collider references before it
 * starts the switched-on behaviours. Both animations share one routine handle, so starting one
 * replaces the other, and both work from the scale TakeScale last recorded.
 */
#include "game/presentation/animation_helper.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

void AnimationHelper::Awake() {
  if (!delayedActivation) return;
  // The object hides itself on the next line, so the call that shows it again is queued first.
  Invoke("ActivateObject", activateDelay, [this] { ActivateObject(); });
  gameObject().SetActive(false);
}

void AnimationHelper::OnEnable() {
  TakeScale();
  if (!rb) rb = GetComponent<engine::Rigidbody>();
  if (!col) col = GetComponent<engine::Collider>();
  if (!activateOnEnable) return;
  if (shrink) ShrinkAnim();
  // With both switched on, the growth starts last and takes the shared handle over from the
  // shrink.
  if (grow) GrowAnim();
  if (destroyByTimer) DestroyByTimer();
}

// A zero scale is what a finished growth's start or a hidden pop leaves; the normal scale is
// the one recorded before it.
void AnimationHelper::TakeScale() {
  const engine::Vec3 s = transform().localScale();
  if (s != engine::Vec3(0)) startScale = s;
}

void AnimationHelper::ShrinkAnim() {
  RestartRoutine(animation_, Shrink());
}

void AnimationHelper::GrowAnim() {
  RestartRoutine(animation_, Grow());
}

void AnimationHelper::DestroyByTimer() {
  scene().Destroy(&gameObject(), destroyTimer);
}

void AnimationHelper::ActivateObject() {
  gameObject().SetActive(true);
}

void AnimationHelper::DestroyImmediately() {
  scene().Destroy(&gameObject());
}

engine::Routine AnimationHelper::Shrink() {
  TakeScale();
  float t = 0;
  co_await engine::WaitForSeconds{shrinkDelay};
  if (shrinkPhysicsStop) {
    if (engine::Rigidbody* body = rb.get()) body->SetKinematic(true);
    if (engine::Collider* c = col.get()) c->SetEnabled(false);
  }
  // Never quite zero: a zero scale would read as "no scale recorded" at the next enable.
  const engine::Vec3 from = startScale;
  // Moves at least one step. With the default 2 s, 0.5 s in gives a factor of 0.25 and about 75%
  // of the starting size.
  do {
    co_await engine::NextFixedStep{};
    t += time().deltaTime;
    transform().SetLocalScale(engine::Lerp(from, from * 0.001f, t / shrinkTimer));
  } while (t < shrinkTimer);
  if (destroyOnShrinkFinish) DestroyImmediately();
}

engine::Routine AnimationHelper::Grow() {
  TakeScale();
  float t = 0;
  // Zero already during growDelay, so nothing shows until the growth begins; TakeScale above has
  // the size to grow to.
  transform().SetLocalScale(engine::Vec3(0));
  if (growPhysicsStop) {
    if (engine::Rigidbody* body = rb.get()) body->SetKinematic(true);
  }
  co_await engine::WaitForSeconds{growDelay};
  const engine::Vec3 to = startScale;
  do {
    co_await engine::NextFixedStep{};
    t += time().deltaTime;
    transform().SetLocalScale(engine::Lerp(engine::Vec3(0), to, t / growTimer));
  } while (t < growTimer);
  if (growPhysicsStop) {
    if (engine::Rigidbody* body = rb.get()) body->SetKinematic(false);
  }
  if (destroyOnGrowFinish) DestroyImmediately();
}

}  // namespace game
