#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;
struct Collision;
class Scene;
class Random;
struct Time;

// Behaviour attached to a game object. The scene calls the lifecycle in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first
// update), then each frame FixedUpdate (per physics step), Update and LateUpdate; OnDisable when
// the component or its object stops being active, OnDestroy when it goes away.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  Scene& scene() const { return owner_->scene(); }
  const Time& time() const;
  Random& random() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

  template <class T>
  T* GetComponent() const {
    return owner_->GetComponent<T>();
  }

  // Routines run until they finish, are stopped, or this component is disabled or destroyed.
  // The routine runs at once up to its first wait. On an inactive component nothing runs and
  // the handle is empty.
  RoutineHandle StartRoutine(Routine routine);
  // Stops what `slot` holds, then starts `routine` in it: one running routine per kind.
  RoutineHandle& RestartRoutine(RoutineHandle& slot, Routine routine);
  void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
  void StopAllRoutines();

  // Delayed named calls on scaled time. They survive disabling and end with the component.
  void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
  void InvokeRepeating(std::string name, float delaySeconds, float periodSeconds,
                       std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Methods reachable by name (animation events, SendMessage). Override to publish a table.
  virtual const MessageTable* messages() const { return nullptr; }

  // Contact callbacks, called by the physics module after each step.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The base versions tell the scene that this kind of component has nothing to do in the
  // phase: it then leaves the component out of that pass from the next frame on.
  virtual void FixedUpdate() { declinedPhases_ |= kFixedPhase; }
  virtual void Update() { declinedPhases_ |= kUpdatePhase; }
  virtual void LateUpdate() { declinedPhases_ |= kLatePhase; }
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool enableDelivered_ = false;  // OnEnable called without a matching OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  std::size_t sceneIndex_ = 0;  // place in the scene's component list

  // The per-frame passes: FixedUpdate, Update, LateUpdate.
  static constexpr int kPhaseCount = 3;
  static constexpr unsigned kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4;
  unsigned declinedPhases_ = 0;
  std::size_t phaseIndex_[kPhaseCount] = {};  // place in each of the scene's pass lists
  std::size_t bucket_ = 0, bucketIndex_ = 0;  // the scene's list of this exact type, place in it
};

}  // namespace engine

#include "engine/core/game_object_inl.h"
