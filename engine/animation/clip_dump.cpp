/*
 * Plays the clip through a real Animator on a throwaway scene and prints the bones' transforms
 * after each step, so the text shows what the animation system produces rather than the raw keys.
 * The skeleton is built before the controller is set, and the animator is then stepped by hand,
 * with bones and layout read by the same index.
 */
#include "engine/animation/clip_dump.h"

#include <cassert>
#include <cstdio>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Maps an angle in 0..360 to the signed range: 350 becomes -10, while 180 stays 180.
float Signed(float degrees) {
  return degrees > 180 ? degrees - 360 : degrees;
}

std::string Format(const char* fmt, double a, double b, double c) {
  char buf[96];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

}  // namespace

std::string DumpClip(const AnimationClip& clip, const SkeletonLayout& layout, float step) {
  assert(step > 0 && "DumpClip: the step must be above 0");
  Scene scene;
  GameObject* body = scene.CreateObject("Body");
  std::vector<GameObject*> bones = BuildSkeleton(scene, layout, body);
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "dump";
  controller->AddState(clip.name, std::make_shared<AnimationClip>(clip));
  Animator* animator = body->AddComponent<Animator>();
  animator->SetController(controller);

  std::string out = "clip \"" + clip.name + "\" length " + Format("%.3f", clip.length, 0, 0) +
                    (clip.loop ? " loop\n" : "\n");
  for (const ClipEvent& e : clip.events) {
    out += "  event " + Format("%.3f", e.time, 0, 0) + " " + e.function + "\n";
  }
  // The small addition keeps rounding from losing the last sample: a quotient of 2.99999 still
  // gives 3, and the loop then prints samples 0 to 3.
  const int samples = static_cast<int>(clip.length / step + 1e-4f);
  for (int i = 0; i <= samples; ++i) {
    // The first step is 0, so the bones take the pose at time 0 before time moves.
    animator->Step(i == 0 ? 0.0f : step);
    out += "t " + Format("%.3f", i * step, 0, 0) + "\n";
    for (std::size_t b = 0; b < bones.size(); ++b) {
      const BoneLayout& l = layout.bones[b];
      const Transform& t = bones[b]->transform();
      Vec3 e = t.localEulerAngles();
      Vec3 tip = t.TransformPoint(Vec3(0, l.length * l.direction, 0));
      char name[24];
      std::snprintf(name, sizeof name, "  %-12s", l.name.c_str());
      out += name + Format("x %7.1f y %7.1f z %7.1f", Signed(e.x), Signed(e.y), Signed(e.z)) +
             Format("   end %6.2f %6.2f %6.2f\n", tip.x, tip.y, tip.z);
    }
  }
  return out;
}

}  // namespace engine
