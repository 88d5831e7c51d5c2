/*
 * Passes a component's requests on to its scene, which keeps the clock, the random source, the
 * routines and the delayed calls. Routines and delayed calls are filed under the component's
 * pointer, so they can be stopped by owner. Enabling is the part with logic of its own: the flag
 * changes here, and the scene is asked for callbacks only if the object is active.
 */
#include "engine/core/component.h"

#include "engine/core/scene.h"

namespace engine {

const Time& Component::time() const {
  return scene().time();
}
Random& Component::random() const {
  return scene().random();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  scene().Touch();
  // In these states only the flag changes and no callback is requested from here.
  if (destroying_ || owner_->underConstruction_ || !owner_->activeInHierarchy()) return;
  if (enabled) {
    // Awaken goes first to keep the order of Awake before OnEnable.
    scene().Awaken(this);
    scene().Enable(this);
  } else {
    scene().Disable(this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // An inactive component runs nothing: the routine's frame is freed unrun.
  if (!isActiveAndEnabled() || destroying_) return {};
  return scene().routines().Start(this, std::move(routine));
}

RoutineHandle& Component::RestartRoutine(RoutineHandle& slot, Routine routine) {
  // The old routine must stop first, because the new one runs at once up to its first wait. On an
  // inactive component the old one still stops and the slot ends up empty.
  slot.Stop();
  slot = StartRoutine(std::move(routine));
  return slot;
}

void Component::StopAllRoutines() {
  scene().routines().StopOwnedBy(this);
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  // A negative period marks a single call; RunDue repeats an entry whose period is 0 or more.
  scene().invokes().Add(this, std::move(name), delaySeconds, -1.0f, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delaySeconds, float periodSeconds,
                                std::function<void()> fn) {
  scene().invokes().Add(this, std::move(name), delaySeconds, periodSeconds, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) {
  scene().invokes().Cancel(this, name);
}
void Component::CancelInvoke() {
  scene().invokes().CancelAll(this);
}
bool Component::IsInvoking(std::string_view name) const {
  return scene().invokes().IsInvoking(this, name);
}

}  // namespace engine
