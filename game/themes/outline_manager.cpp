/*
 * Writes one outline width to a list of weakly held materials, skipping those that are gone.
 * Direct changes and each fade step go through ChangeOutlineTo.
 */
#include "game/themes/outline_manager.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"

namespace game {

void OutlineManager::Awake() {
  ChangeOutlineTo(targetOutline);
}

void OutlineManager::AddMaterial(const std::shared_ptr<engine::Material>& material) {
  if (!material) return;
  // Gone materials are dropped here, so the list never grows with the dead.
  std::erase_if(outlineMaterial, [](const auto& w) { return w.expired(); });
  for (const auto& w : outlineMaterial) {
    if (w.lock() == material) return;
  }
  // Registering sets no width; the material keeps its own until the next ChangeOutlineTo.
  outlineMaterial.push_back(material);
}

void OutlineManager::ChangeOutlineTo(float value) {
  for (const auto& w : outlineMaterial) {
    if (auto m = w.lock()) m->SetFloat(OutlineProperty, value);
  }
}

void OutlineManager::ResetOutline() {
  ChangeOutlineTo(targetOutline);
}

void OutlineManager::ChangeOutline(bool enable) {
  RestartRoutine(fadeRoutine_, FadeRoutine(enable));
}

engine::Routine OutlineManager::FadeRoutine(bool enable) {
  // A fade starts from its far end, not from the width now shown. Fading in to 0.035 over 0.2 s,
  // the width at 0.1 s is 0.0175.
  const float from = enable ? 0 : targetOutline;
  const float to = enable ? targetOutline : 0;
  const float length = std::max(changeOutlineTimer, 1e-4f);
  float t = 0;
  while (t < length) {
    co_await engine::NextFixedStep{};
    t += time().fixedDeltaTime;
    ChangeOutlineTo(engine::Lerp(from, to, std::clamp(t / length, 0.0f, 1.0f)));
  }
  // Ends on the exact width, free of interpolation rounding.
  ChangeOutlineTo(to);
}

}  // namespace game
