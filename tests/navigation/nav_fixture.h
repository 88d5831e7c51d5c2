/*
 * Gives navigation tests a scene, a loop that steps it and the scene's navigation world, with
 * helpers to bake, spawn agents and run frames until something holds.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"

namespace navtest {

using namespace engine;

inline constexpr double kFrame = 1.0 / 60.0;

// A scene with its loop and navigation; geometry goes in through Bake().
struct NavScene : ::testing::Test {
  // Must be declared first: members are built in declaration order, and both loop and world are
  // made from it.
  Scene scene{7};
  Loop loop{scene};
  NavigationWorld& world = NavigationWorld::Get(scene);

  // A failed ASSERT here leaves only this helper; the calling test carries on with its next line.
  void Bake(const NavGeometry& g, const NavBakeSettings& s = {}) { ASSERT_TRUE(world.Bake(g, s)); }

  NavMeshAgent* MakeAgent(const Vec3& at, float speed = 3.5f, float acceleration = 8.0f) {
    GameObject* o = scene.CreateObject("agent");
    o->transform().SetPosition(at);
    auto* a = o->AddComponent<NavMeshAgent>();
    a->speed = speed;
    a->acceleration = acceleration;
    return a;
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) loop.RunFrame(kFrame);
  }
  // Frames until `done` holds (checked after each frame), or -1 after `limit`.
  int RunUntil(const std::function<bool()>& done, int limit = 60 * 30) {
    for (int i = 1; i <= limit; ++i) {
      loop.RunFrame(kFrame);
      if (done()) return i;
    }
    return -1;
  }
  // An agent still waiting for its path also stands still, so low speed alone does not count as
  // having stopped.
  static bool Halted(const NavMeshAgent& a) {
    return !a.pathPending() && glm::length(a.velocity()) < 0.02f;
  }
};

inline float FlatDistance(const Vec3& a, const Vec3& b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace navtest
