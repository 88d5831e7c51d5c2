/*
 * Builds animation controllers, through the Add calls or from JSON, and answers lookups by name.
 * Loading reads the document into plain records, then adds parameters, states and transitions in
 * that order, because transitions and conditions store indices that must already exist. An unknown
 * state, parameter, type or mode throws with the path of the field, while a clip that cannot be
 * found only logs a warning. A controller also caches a flattened plan of its tracks and
 * transitions, rebuilt on request once the clips or transition origins it was made from have
 * changed.
 */
#include "engine/animation/animator_controller.h"

#include <cassert>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {

namespace {

struct ParameterRecord {
  std::string name;
  std::string type = "trigger";
  // Kept as raw Json because a default may be a boolean or a number; DefaultValue turns either
  // into a float.
  Json value;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("type", type);
    v("default", value);
  }
};

// NOLINTNEXTLINE(bugprone-exception-escape): a null Json never takes the library's throw
struct StateRecord {
  std::string name;
  std::string clip;
  float speed = 1;
  // Json rather than bool, so that null can mean the clip's own loop setting.
  Json loop;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("clip", clip);
    v("speed", speed);
    v("loop", loop);
  }
};

struct ConditionRecord {
  std::string parameter;
  std::string mode = "if";
  float value = 0;
  template <class V>
  void Fields(V& v) {
    v("parameter", parameter);
    v("mode", mode);
    v("value", value);
  }
};

struct TransitionRecord {
  std::string from = "Any";
  std::string to;
  std::vector<ConditionRecord> conditions;
  // Negative means the clock is not consulted; zero or more is counted in clip lengths.
  float exitTime = -1;
  float duration = 0.1f;
  bool canTransitionToSelf = true;
  template <class V>
  void Fields(V& v) {
    v("from", from);
    v("to", to);
    v("conditions", conditions);
    v("exitTime", exitTime);
    v("duration", duration);
    v("canTransitionToSelf", canTransitionToSelf);
  }
};

struct ControllerRecord {
  std::string name;
  std::string entry;
  std::string rootBone = "Hips";
  std::vector<ParameterRecord> parameters;
  std::vector<StateRecord> states;
  std::vector<TransitionRecord> transitions;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("entry", entry);
    v("rootBone", rootBone);
    v("parameters", parameters);
    v("states", states);
    v("transitions", transitions);
  }
};

ParameterType ParseType(const std::string& s, const std::string& path) {
  if (s == "trigger") return ParameterType::Trigger;
  if (s == "int") return ParameterType::Int;
  if (s == "bool") return ParameterType::Bool;
  if (s == "float") return ParameterType::Float;
  throw JsonRecordError(path + ": unknown type \"" + s + "\" (trigger, int, bool, float)");
}

ConditionMode ParseMode(const std::string& s, const std::string& path) {
  if (s == "if") return ConditionMode::If;
  if (s == "ifNot") return ConditionMode::IfNot;
  if (s == "equals") return ConditionMode::Equals;
  if (s == "notEqual") return ConditionMode::NotEqual;
  if (s == "greater") return ConditionMode::Greater;
  if (s == "less") return ConditionMode::Less;
  throw JsonRecordError(path + ": unknown mode \"" + s + "\"");
}

// Brings each accepted form to a float: null gives 0, true gives 1. The declared type is not
// consulted, so a trigger given true starts out set.
float DefaultValue(const Json& j, const std::string& path) {
  if (j.is_null()) return 0;
  if (j.is_boolean()) return j.get<bool>() ? 1.0f : 0.0f;
  if (j.is_number()) return j.get<float>();
  throw JsonRecordError(path + ": expected a number or a boolean");
}

int StateIndex(const AnimatorController& c, const std::string& name, const std::string& path) {
  int i = c.FindState(name);
  if (i < 0) throw JsonRecordError(path + ": no state named \"" + name + "\"");
  return i;
}

}  // namespace

// Flattens the tracks of all states into one array and gives each distinct bone name one index, in
// order of first appearance. States with 3, 0 and 2 tracks get firstTrack 0, 3, 3, 5, so state s
// owns the entries from firstTrack[s] up to, but not including, firstTrack[s + 1].
AnimatorBindPlan AnimatorBindPlan::For(const AnimatorController& c) {
  AnimatorBindPlan plan;
  // The keys view strings inside the clips, which the controller keeps alive for the whole call.
  std::unordered_map<std::string_view, int> boneOf;
  plan.firstTrack.reserve(c.states.size() + 1);
  plan.clips_.reserve(c.states.size());
  for (const AnimatorState& state : c.states) {
    plan.firstTrack.push_back(plan.trackBone.size());
    plan.clips_.push_back(state.clip);
    if (!state.clip) continue;
    for (const BoneTrack& track : state.clip->tracks) {
      auto [it, isNew] = boneOf.try_emplace(track.bone, static_cast<int>(plan.bones.size()));
      if (isNew) plan.bones.push_back(track.bone);
      plan.trackBone.push_back(it->second);
    }
  }
  plan.firstTrack.push_back(plan.trackBone.size());
  // One pass over the transitions: the any-state ones lead every state's list, in their order.
  std::vector<int> any;
  std::vector<std::vector<int>> own(c.states.size());
  plan.transitionFrom_.reserve(c.transitions.size());
  for (std::size_t i = 0; i < c.transitions.size(); ++i) {
    const int from = c.transitions[i].from;
    plan.transitionFrom_.push_back(from);
    if (from == AnimatorTransition::kAnyState) {
      any.push_back(static_cast<int>(i));
    } else if (from >= 0 && static_cast<std::size_t>(from) < own.size()) {
      own[static_cast<std::size_t>(from)].push_back(static_cast<int>(i));
    }
  }
  // If transition 0 leaves state 1, transition 1 is any-state and transition 2 leaves state 0,
  // then state 0 gets the list 1, 2 and state 1 gets 1, 0.
  plan.transitionsFrom.assign(c.states.size(), any);
  for (std::size_t s = 0; s < own.size(); ++s) {
    plan.transitionsFrom[s].insert(plan.transitionsFrom[s].end(), own[s].begin(), own[s].end());
  }
  return plan;
}

// Compares just what the plan's layout depends on: the clip pointer of each state and the origin
// of each transition. Conditions, durations, speeds and targets are read from the controller
// itself, so changing them does not make a plan stale.
bool AnimatorBindPlan::Fits(const AnimatorController& c) const {
  if (c.states.size() != clips_.size() || c.transitions.size() != transitionFrom_.size())
    return false;
  for (std::size_t s = 0; s < clips_.size(); ++s) {
    if (c.states[s].clip != clips_[s]) return false;
  }
  for (std::size_t i = 0; i < transitionFrom_.size(); ++i) {
    if (c.transitions[i].from != transitionFrom_[i]) return false;
  }
  return true;
}

// Replacing the cached pointer leaves an older plan alive for whoever still holds it, so an
// animator bound earlier keeps its plan until it binds again.
std::shared_ptr<const AnimatorBindPlan> AnimatorController::BindPlan() const {
  if (!bindPlan_ || !bindPlan_->Fits(*this))
    bindPlan_ = std::make_shared<const AnimatorBindPlan>(AnimatorBindPlan::For(*this));
  return bindPlan_;
}

int AnimatorController::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::AddParameter(std::string parameterName, ParameterType type,
                                     float defaultValue) {
  parameters.push_back({std::move(parameterName), type, defaultValue});
  return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                                 float speed) {
  // Read before the clip is moved into the state on the next line. A state without a clip does not
  // loop.
  bool loop = clip && clip->loop;
  states.push_back({std::move(stateName), std::move(clip), speed, loop});
  return static_cast<int>(states.size()) - 1;
}

// The returned reference points into the transitions vector, so the next call may invalidate it;
// finish setting up one transition before adding another.
AnimatorTransition& AnimatorController::AddTransition(int from, int to, float duration) {
  assert(to >= 0 && to < static_cast<int>(states.size()) && "AddTransition: add the state first");
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  t.duration = duration;
  transitions.push_back(t);
  return transitions.back();
}

void AnimatorController::AddCondition(AnimatorTransition& t, const AnimatorController& c,
                                      std::string_view parameterName, ConditionMode mode,
                                      float threshold) {
  // The name is resolved to an index now, so parameters must keep their positions afterwards.
  int p = c.FindParameter(parameterName);
  assert(p >= 0 && "AddCondition: add the parameter to the controller first");
  t.conditions.push_back({p, mode, threshold});
}

AnimatorController ControllerFromJson(const Json& j, const std::string& source, ClipLookup lookup,
                                      const void* context) {
  ControllerRecord r;
  FromJson(j, r, source);
  AnimatorController c;
  c.name = r.name;
  c.rootBone = r.rootBone;
  for (std::size_t i = 0; i < r.parameters.size(); ++i) {
    const auto& p = r.parameters[i];
    const std::string path = source + ".parameters[" + std::to_string(i) + "]";
    if (c.FindParameter(p.name) >= 0)
      throw JsonRecordError(path + ".name: \"" + p.name + "\" is declared twice");
    c.AddParameter(p.name, ParseType(p.type, path + ".type"),
                   DefaultValue(p.value, path + ".default"));
  }
  for (std::size_t i = 0; i < r.states.size(); ++i) {
    const auto& s = r.states[i];
    const std::string path = source + ".states[" + std::to_string(i) + "]";
    if (s.name.empty() || c.FindState(s.name) >= 0)
      throw JsonRecordError(path + ".name: missing or declared twice");
    std::shared_ptr<const AnimationClip> clip;
    if (!s.clip.empty()) {
      // Without a lookup function a named clip counts as missing. The state is still added, so
      // transitions to it still resolve.
      clip = lookup ? lookup(context, s.clip) : nullptr;
      if (!clip) {
        LogOnce(LogLevel::Warning, source + "/clip/" + s.clip,
                path + ".clip: no clip named \"" + s.clip + "\"; the state holds the rest pose");
      }
    }
    // Written as a negated comparison so that NaN is rejected too. Negative speeds down to -100
    // are accepted.
    if (!(std::abs(s.speed) <= 100)) throw JsonRecordError(path + ".speed: beyond 100");
    int index = c.AddState(s.name, clip, s.speed);
    // Overrides the loop flag that AddState took from the clip.
    if (s.loop.is_boolean()) c.states[static_cast<std::size_t>(index)].loop = s.loop.get<bool>();
  }
  if (c.states.empty()) throw JsonRecordError(source + ".states: a controller needs a state");
  // Resolved once all states are in. With no entry named, the first state is used.
  c.entryState = r.entry.empty() ? 0 : StateIndex(c, r.entry, source + ".entry");
  for (std::size_t i = 0; i < r.transitions.size(); ++i) {
    const auto& t = r.transitions[i];
    const std::string path = source + ".transitions[" + std::to_string(i) + "]";
    int from =
        t.from == "Any" ? AnimatorTransition::kAnyState : StateIndex(c, t.from, path + ".from");
    // StateIndex throws on an unknown name before AddTransition's assertion could meet a bad
    // index.
    AnimatorTransition& out = c.AddTransition(from, StateIndex(c, t.to, path + ".to"), t.duration);
    out.exitTime = t.exitTime;
    out.canTransitionToSelf = t.canTransitionToSelf;
    for (std::size_t k = 0; k < t.conditions.size(); ++k) {
      const auto& cond = t.conditions[k];
      const std::string cpath = path + ".conditions[" + std::to_string(k) + "]";
      int p = c.FindParameter(cond.parameter);
      if (p < 0)
        throw JsonRecordError(cpath + ".parameter: no parameter named \"" + cond.parameter + "\"");
      out.conditions.push_back({p, ParseMode(cond.mode, cpath + ".mode"), cond.value});
    }
  }
  return c;
}

}  // namespace engine
