/*
 * Keeps a scene's list of animators and steps the active ones each frame. It holds them through
 * Ref, so a destroyed animator reads as null and is swept out after the pass.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"

namespace engine {

AnimationSystem& AnimationSystem::Get(Scene& scene) {
  if (auto* s = scene.GetSystem<AnimationSystem>()) return *s;
  return *scene.AddSystem<AnimationSystem>();
}

void AnimationSystem::Register(Animator* animator) {
  for (const auto& a : animators_) {
    if (a.get() == animator) return;
  }
  animators_.emplace_back(animator);
}

void AnimationSystem::Animate(float deltaTime) {
  // Events may create animators; those start with the next frame.
  const std::size_t count = animators_.size();
  bool sawEmpty = false;
  // Goes by index, because an event fired inside Step may reach Register, and growing the vector
  // would invalidate iterators.
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].get();
    if (!a) {
      sawEmpty = true;
      continue;
    }
    if (a->isActiveAndEnabled() && !a->gameObject().isDestroying()) a->Step(deltaTime);
  }
  if (sawEmpty) {
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                    [](const Ref<Animator>& r) { return !r; }),
                     animators_.end());
  }
}

}  // namespace engine
