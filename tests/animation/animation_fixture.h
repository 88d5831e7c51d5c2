/*
 * Gives the animator tests a small scene to work on: Body holds Hips, which holds Arm, and the
 * animator and the event counter both sit on Body. ArmClip builds clips that turn the arm, Run
 * moves the scene on by whole frames, and ArmAngle reads back how far the arm has turned.
 */
#pragma once
// A body with two bones, an animator and a component that counts the events it receives.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"

namespace test {

// Its message table ties the event names used in clips to methods, and each method counts its call
// under the same name.
class EventCounter : public engine::Component {
 public:
  std::map<std::string, int> calls;
  std::function<void(const std::string&)> onCall;

  void Hit() { Note("Hit"); }
  void End() { Note("End"); }
  void Tick() { Note("Tick"); }
  const engine::MessageTable* messages() const override {
    // Built once and shared by every counter, since the names and methods are the same for all.
    static const engine::MessageTable table = engine::MessageTable::Of<EventCounter>(
        {{"Hit", &EventCounter::Hit}, {"End", &EventCounter::End}, {"Tick", &EventCounter::Tick}});
    return &table;
  }

 private:
  void Note(const std::string& name) {
    ++calls[name];
    // Runs after the count has gone up, so a test may change or disable the animator from inside
    // an event and still find the call counted.
    if (onCall) onCall(name);
  }
};

// A clip turning "Arm" about x from 0 to `degrees` over `length` seconds.
inline std::shared_ptr<engine::AnimationClip> ArmClip(const std::string& name, float degrees,
                                                      float length = 1, bool loop = false) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  clip->smooth = false;
  engine::BoneTrack arm;
  arm.bone = "Arm";
  arm.rotationTimes = {0, length};
  // Two keys, at the start and at the end; poses between them come from interpolation.
  arm.rotations = {engine::IdentityQuat(), engine::QuatFromEuler({degrees, 0, 0})};
  clip->tracks.push_back(arm);
  return clip;
}

inline float ArmAngle(engine::GameObject* arm) {
  // The size of the turn without its direction: a clip to -30 degrees reads as 30.
  return engine::AngleBetween(arm->transform().localRotation(), engine::IdentityQuat());
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    body = scene.CreateObject("Body");
    hips = scene.CreateObject("Hips", body);
    // Raised off the body so that tests can tell height from travel in the root bone.
    hips->transform().SetLocalPosition({0, 1, 0});
    arm = scene.CreateObject("Arm", hips);
    counter = body->AddComponent<EventCounter>();
    animator = body->AddComponent<engine::Animator>();
  }

  void Run(int frames) {
    // Sixty frames make one second, the default length of ArmClip.
    for (int i = 0; i < frames; ++i) loop.RunFrame(1.0 / 60);
  }

  // Declared before the loop, which is constructed from it.
  engine::Scene scene{7};
  engine::Loop loop{scene};
  engine::GameObject* body = nullptr;
  engine::GameObject* hips = nullptr;
  engine::GameObject* arm = nullptr;
  EventCounter* counter = nullptr;
  engine::Animator* animator = nullptr;
};

}  // namespace test
