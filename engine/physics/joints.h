#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class btConeTwistConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A spring between the Rigidbody on this object and a connected body, or a fixed world point.
// The spring is slack while the anchors' distance stays within [minDistance - tolerance,
// maxDistance + tolerance]; outside it pulls towards the nearest of minDistance and maxDistance.
// Every field is read at each step, so all of them may change at run time.
class SpringJoint : public Component {
 public:
  Ref<Rigidbody> connectedBody;  // none: `connectedAnchor` is a world point
  Vec3 anchor{0};                // [Units: m] in this object's local space
  // [Units: m] In the connected body's local space, or world without one.
  Vec3 connectedAnchor{0};
  // Sets `connectedAnchor` at the first step so the joint starts at rest where it is.
  bool autoConfigureConnectedAnchor = true;
  float spring = 10;         // [Units: N/m] [Limit: >= 0]
  float damper = 0.2f;       // [Units: N·s/m] [Limit: >= 0]
  float minDistance = 0;     // [Units: m] [Limit: >= 0]
  float maxDistance = 0;     // [Units: m] [Limit: >= minDistance]
  float tolerance = 0.025f;  // [Units: m] [Limit: >= 0] slack before the spring acts

  // [Units: m] Current distance between the two anchors.
  float currentDistance() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Apply(float step);
  Vec3 ConnectedWorldPoint() const;

  PhysicsWorld* world_ = nullptr;
  bool configured_ = false;
  bool warnedNoBody_ = false;
};

// A ragdoll joint (Bullet cone-twist) between the Rigidbody on this object and `connectedBody`.
// The twist turns about `axis`, the swings about `swingAxis` and the axis normal to both.
// Limits may change at run time; a new connected body or anchor applies at the next step.
class CharacterJoint : public Component {
 public:
  CharacterJoint();
  ~CharacterJoint() override;

  Ref<Rigidbody> connectedBody;
  Vec3 anchor{0};                // [Units: m] in this object's local space
  Vec3 axis{1, 0, 0};            // twist axis, local
  Vec3 swingAxis{0, 1, 0};       // local; made normal to `axis`
  float twistLimit = 20;         // [Units: deg] [Limit: 0..180] either way about `axis`
  float swing1Limit = 40;        // [Units: deg] [Limit: 0..180]
  float swing2Limit = 40;        // [Units: deg] [Limit: 0..180]
  bool enableCollision = false;  // whether the two bodies still collide with each other

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btConeTwistConstraint> constraint_;
  Rigidbody* builtBody_ = nullptr;
  Rigidbody* builtConnected_ = nullptr;
  Vec3 builtAnchor_{0};
  bool bodyLookedUp_ = false;
  bool warnedNoBody_ = false;
};

}  // namespace engine
