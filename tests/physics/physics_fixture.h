/*
 * Gives each test its own scene, frame loop and physics world. A test places objects with the
 * helpers, advances time through Frames, then reads transforms or the entries of a ContactLog. Log
 * entries carry the other object's name, so objects that share a name, such as two balls, cannot
 * be told apart in a log.
 */
#pragma once
// A scene with a physics world and helpers that build the usual test bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace test {

using namespace engine;

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : scene(7), loop(scene), world(PhysicsWorld::Get(scene)) {}

  // Steps by a fixed 1/60 s, so Frames(120) is two simulated seconds however long the test really
  // takes.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.RunFrame(1.0 / 60);
  }

  GameObject* Floor(int layer = 0) {
    GameObject* o = scene.CreateObject("Floor");
    o->SetLayer(layer);
    // The box is 1 m high and centred at -0.5, so its top face lies at y = 0 and a ball of radius
    // 0.5 rests at y = 0.5.
    o->transform().SetPosition({0, -0.5f, 0});
    o->AddComponent<BoxCollider>()->size = {40, 1, 40};
    return o;
  }

  GameObject* Ball(const Vec3& at, float radius = 0.5f, int layer = 0) {
    GameObject* o = scene.CreateObject("Ball");
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<SphereCollider>()->radius = radius;
    o->AddComponent<Rigidbody>();
    return o;
  }

  GameObject* Crate(const Vec3& at, const Vec3& size = vec3::one) {
    GameObject* o = scene.CreateObject("Crate");
    o->transform().SetPosition(at);
    o->AddComponent<BoxCollider>()->size = size;
    o->AddComponent<Rigidbody>();
    return o;
  }

  // Keep this order: loop and world are both initialised from scene, which must be constructed
  // before them.
  Scene scene;
  Loop loop;
  PhysicsWorld& world;
};

// Writes every contact callback it hears as "Enter:Other", "TriggerExit:Other", ...
class ContactLog : public Component {
 public:
  std::vector<std::string> entries;
  Vec3 lastRelativeVelocity{0};
  Vec3 lastNormal{0};

  // Compares whole strings, so "Enter:Floor" does not count "TriggerEnter:Floor".
  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& x : entries) n += x == e;
    return n;
  }
  void OnCollisionEnter(const Collision& c) override {
    Say("Enter", c);
    lastRelativeVelocity = c.relativeVelocity;
    // A collision without contact points leaves the normal of an earlier one in place.
    if (!c.contacts.empty()) lastNormal = c.contacts[0].normal;
  }
  void OnCollisionStay(const Collision& c) override { Say("Stay", c); }
  void OnCollisionExit(const Collision& c) override { Say("Exit", c); }
  void OnTriggerEnter(Collider& o) override {
    entries.push_back("TriggerEnter:" + o.gameObject().name());
  }
  void OnTriggerStay(Collider& o) override {
    entries.push_back("TriggerStay:" + o.gameObject().name());
  }
  void OnTriggerExit(Collider& o) override {
    entries.push_back("TriggerExit:" + o.gameObject().name());
  }

 private:
  void Say(const char* what, const Collision& c) {
    entries.push_back(std::string(what) + ":" + c.gameObject().name());
  }
};

}  // namespace test
