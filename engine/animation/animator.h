#pragma once
// Plays an AnimatorController on the bones under its object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

// Bones are the descendants whose names the clips use; they are found the first time the
// animator runs after a controller is set (or after Rebind), and their local pose at that moment
// is the rest pose that a clip leaves alone where it has no keys.
//
// Each frame, at the animation step: transitions are tried (any-state ones first), the state's
// time advances by the scaled frame time × its speed, the clip's events whose time was crossed
// are sent to the object (each once, in time order, however many a frame spans; none once the
// state has been left), then the bones are posed, cross-fading over a transition's duration.
//
// Disabled, it leaves the bones as they are; enabling it again restarts it from its entry state
// with every parameter back to its default.
class Animator : public Component {
 public:
  // Restarts from the entry state. Null leaves the bones alone.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Playback speed of every state, on top of the state's own. [Limit: >= 0]
  float speed = 1;

  // The root bone's horizontal movement in the clip moves this object instead of the bone.
  bool applyRootMotion = false;

  // Unknown names are reported once and ignored.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  bool IsTriggerSet(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // Jumps to the state at its start, without a cross-fade. An unknown name is reported once.
  void Play(std::string_view stateName);
  // Cross-fades to the state from its start over `duration` seconds.
  void CrossFade(std::string_view stateName, float duration);

  // -1 before a controller is set.
  int currentState() const { return controller_ ? state_ : -1; }
  // Empty before a controller is set.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
  // Time in the state over its clip's length, not wrapped (2.5 = half-way through a third loop).
  float normalizedTime() const;
  bool isInTransition() const { return fading_; }

  // Finds the bones again and takes their present pose as the rest pose.
  void Rebind() { bound_ = false; }

  // One animation step of `deltaTime` scaled seconds. The AnimationSystem calls it for every
  // active, enabled animator.
  void Step(float deltaTime);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  struct Slot {
    Ref<GameObject> bone;
    Vec3 restPosition;
    Quat restRotation;
    Vec3 restScale;
  };
  struct BonePose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  enum class EventsResult { Done, StateChanged, Stopped };

  void Restart();
  void Bind();
  int SlotFor(GameObject* bone);
  int Parameter(std::string_view name, ParameterType type) const;
  // `normalized`: the state's normalizedTime(), worked out once for all its transitions.
  bool Passes(const AnimatorTransition& t, float normalized) const;
  void TryTransitions();
  void Fire(const AnimatorTransition& t);
  void BeginState(int state, float fadeDuration);
  EventsResult FireEvents(const AnimatorController& c, double from, double to);
  void SamplePose(int state, double playTime, std::vector<BonePose>& out) const;
  void WritePose();
  Vec3 RootDelta(double from, double to) const;
  void ApplyRootMotion(const Vec3& localDelta);
  float ClipLength(int state) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // one per parameter; triggers are 0 or 1

  bool bound_ = false;
  std::vector<Slot> slots_;
  // The controller's plan as bound, and per state, per clip track (laid out as the plan's
  // trackBone): the slot it keys, or -1.
  std::shared_ptr<const AnimatorBindPlan> plan_;
  std::vector<int> trackSlots_;
  int rootSlot_ = -1;

  int state_ = 0;
  double time_ = 0;  // [Units: s] clip seconds since the state began
  bool fading_ = false;
  bool frozenFrom_ = false;  // fading from a snapshot (a transition cut short) not a state
  int fromState_ = 0;
  double fromTime_ = 0;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  unsigned generation_ = 0;     // grows at every change of state
  unsigned valuesVersion_ = 0;  // grows at every write of a parameter and at every bind
  // The last transition check fired nothing, in this state and with these parameters.
  bool quietChecked_ = false;
  unsigned quietGeneration_ = 0;
  unsigned quietValues_ = 0;

  std::vector<BonePose> pose_;  // the pose last written
  std::vector<BonePose> fromPose_;
  std::vector<BonePose> scratch_;  // kept to spare an allocation per step
};

}  // namespace engine
