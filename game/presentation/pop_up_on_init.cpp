/*
 * Runs a two-phase scale animation. Init records the normal scale before OnEnable sets it to zero,
 * and a request made while the object is hidden waits in startScaleOnInit for the next OnEnable.
 */
#include "game/presentation/pop_up_on_init.h"

#include <cassert>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

void PopUpOnInit::Init() {
  // Reads the scale once; a later reading could take the zero set by OnEnable as the normal size.
  if (isInited) return;
  isInited = true;
  initialScale = transform().localScale();
}

void PopUpOnInit::Awake() {
  Init();
}

void PopUpOnInit::OnEnable() {
  Init();
  isEnabled = true;
  transform().SetLocalScale(engine::Vec3(0));
  if (startScaleOnInit) StartScaling();
}

void PopUpOnInit::OnDisable() {
  isEnabled = false;
}

void PopUpOnInit::StartScaling() {
  if (gameObject().activeInHierarchy()) {
    // Cleared so that one waiting request is not played again at later enables.
    startScaleOnInit = false;
    routine_.Stop();
    routine_ = StartRoutine(Pop());
    return;
  }
  startScaleOnInit = true;
  if (isEnabled) {
    routine_.Stop();
    routine_ = StartRoutine(Pop());
  }
}

engine::Routine PopUpOnInit::Pop() {
  assert(timerToNormal > timerToPop && "PopUpOnInit: timerToNormal must exceed timerToPop");
  const engine::Vec3 from = initialScale * startScaleModifier;
  const engine::Vec3 top = initialScale * popScaleModifier;
  transform().SetLocalScale(from);
  float t = 0;
  // With the default timers, t = 0.325 is halfway through settling: (0.325 - 0.25) / 0.15 = 0.5.
  while (t < timerToNormal) {
    t += time().deltaTime;
    if (t < timerToPop)
      transform().SetLocalScale(engine::Lerp(from, top, t / timerToPop));
    else
      transform().SetLocalScale(
          engine::Lerp(top, initialScale, (t - timerToPop) / (timerToNormal - timerToPop)));
    co_await engine::NextFrame{};
  }
  transform().SetLocalScale(initialScale);
}

}  // namespace game
