#pragma once
// The state machine an Animator runs: parameters, states and transitions. Immutable once
// built and shared by every animator that uses it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

enum class ParameterType { Trigger, Int, Bool, Float };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Trigger;
  float defaultValue = 0;  // ints and bools too (a bool is 0 or 1)
};

// What a condition asks of its parameter. `If` and `IfNot` test triggers and bools.
enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
  int parameter = -1;  // index into parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: the state holds the rest pose
  float speed = 1;                            // [Limit: >= 0]
  bool loop = false;                          // copied from the clip unless the data says
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  // [Limit: < 0 means none] Normalised time of `from` (1 = the end of its clip) before which
  // the transition cannot fire.
  float exitTime = -1;
  float duration = 0.1f;  // [Units: s] cross-fade
  // False: while already in `to`, the triggers are used up but the state is not restarted.
  bool canTransitionToSelf = true;
};

class AnimatorController;

// What binding an animator to a controller takes that does not depend on the skeleton: each bone
// the clips name, once, in the order first named; the bone each clip track keys; and the
// transitions to try from each state. Made once per controller and shared by its animators: a
// stickman's clips name the same few bones in nearly two thousand tracks.
struct AnimatorBindPlan {
  std::vector<std::string> bones;
  std::vector<int> trackBone;           // per state, per clip track, in order: index into bones
  std::vector<std::size_t> firstTrack;  // per state, where its tracks start; one more at the end
  // Per state, the transitions to try from it, in order: the any-state ones, then its own.
  std::vector<std::vector<int>> transitionsFrom;

  static AnimatorBindPlan For(const AnimatorController& c);
  // Whether the controller still has the clips and transitions the plan was made from.
  bool Fits(const AnimatorController& c) const;

 private:
  // Held, not only compared: a clip freed and another made at its address would pass for it.
  std::vector<std::shared_ptr<const AnimationClip>> clips_;
  std::vector<int> transitionFrom_;
};

class AnimatorController {
 public:
  std::string name;
  int entryState = 0;
  // The bone whose horizontal movement becomes the object's under root motion.
  std::string rootBone = "Hips";
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  // Any-state transitions are tried first, then those of the current state, each in order.
  std::vector<AnimatorTransition> transitions;

  int FindState(std::string_view stateName) const;
  int FindParameter(std::string_view parameterName) const;

  // Building by hand (tests, small UI controllers).
  int AddParameter(std::string parameterName, ParameterType type, float defaultValue = 0);
  int AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip, float speed = 1);
  AnimatorTransition& AddTransition(int from, int to, float duration = 0.1f);
  // Appends a condition on the parameter of that name; asserts that it exists.
  static void AddCondition(AnimatorTransition& t, const AnimatorController& c,
                           std::string_view parameterName, ConditionMode mode, float threshold = 0);

  // The plan for binding animators, made on first use and again after the states' clips or the
  // transitions have changed.
  std::shared_ptr<const AnimatorBindPlan> BindPlan() const;

 private:
  mutable std::shared_ptr<const AnimatorBindPlan> bindPlan_;
};

// Finds a clip by name; null when there is none.
using ClipLookup = std::shared_ptr<const AnimationClip> (*)(const void* context,
                                                            const std::string& clipName);

// Reads a controller:
//   {"kind": "controller", "name": "Stickman", "entry": "Idle", "rootBone": "Hips",
//    "parameters": [{"name": "Run", "type": "trigger"}, {"name": "FightAnimIndex",
//                    "type": "int", "default": 0}],
//    "states": [{"name": "Idle", "clip": "Stickman Idle", "speed": 1, "loop": true}],
//    "transitions": [{"from": "Any", "to": "Running", "duration": 0.15, "exitTime": 0.9,
//                     "canTransitionToSelf": false,
//                     "conditions": [{"parameter": "Run", "mode": "if"},
//                                    {"parameter": "FightAnimIndex", "mode": "equals",
//                                     "value": 3}]}]}
// Mode is one of if, ifNot, equals, notEqual, greater, less. Structural faults (an unknown
// state or parameter) throw JsonRecordError naming the member; a state whose clip is missing
// is reported once and holds the rest pose.
AnimatorController ControllerFromJson(const Json& j, const std::string& source, ClipLookup lookup,
                                      const void* context);

}  // namespace engine
