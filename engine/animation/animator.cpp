/*
 * Advances a controller-driven animation one step at a time and poses bones from it. The parameter
 * setters only write numbers into an array and raise a version; nothing reacts until Step, which
 * binds bones if needed, tries transitions, moves the clock, sends clip events and then writes the
 * pose. Binding must come first, because the transition lists and the track-to-slot map come from
 * the plan it fetches. Two counters, one for state changes and one for parameter writes, let event
 * sending notice that its state was left and let transition checks skip work when only time has
 * moved.
 */
#include "engine/animation/animator.h"

#include <cmath>
#include <string_view>

#include "engine/animation/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// More loops than this in one frame are a stall, not a dance worth replaying event by event.
constexpr long kMaxLoopsPerStep = 8;

const std::string kNoState;

std::string ControllerName(const AnimatorController* c) {
  return c ? c->name : "(none)";
}

}  // namespace

// --- Lifecycle ---

void Animator::Awake() {
  AnimationSystem::Get(scene()).Register(this);
}

void Animator::OnEnable() {
  Restart();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  bound_ = false;
  Restart();
}

// Rebuilds values_ so that index i is the controller's parameter i, which the setters and
// conditions rely on. Bones are not touched here; they keep their pose until the next step.
void Animator::Restart() {
  values_.clear();
  ++valuesVersion_;
  if (!controller_) return;
  for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);
  state_ = controller_->entryState;
  time_ = 0;
  fading_ = false;
  // Lets event sending that is under way notice the restart, even when the entry state has the
  // same index as the old one.
  ++generation_;
}

// --- Parameters ---

int Animator::Parameter(std::string_view name, ParameterType type) const {
  const AnimatorController* c = controller_.get();
  int i = c ? c->FindParameter(name) : -1;
  // Without a controller i is -1, so the first test short-circuits before c is dereferenced. A
  // known name of another type is refused too.
  if (i < 0 || c->parameters[static_cast<std::size_t>(i)].type != type) {
    std::string key = "animator/" + ControllerName(c) + "/" + std::string(name);
    LogOnce(LogLevel::Warning, key,
            "Animator of controller \"" + ControllerName(c) + "\": no parameter \"" +
                std::string(name) + "\" of that type; the call is ignored");
    return -1;
  }
  return i;
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParameterType::Trigger); i >= 0) {
    values_[i] = 1;
    ++valuesVersion_;
  }
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParameterType::Trigger); i >= 0) {
    values_[i] = 0;
    ++valuesVersion_;
  }
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(name, ParameterType::Int); i >= 0) {
    values_[i] = static_cast<float>(value);
    ++valuesVersion_;
  }
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, ParameterType::Bool); i >= 0) {
    values_[i] = value ? 1.0f : 0.0f;
    ++valuesVersion_;
  }
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, ParameterType::Float); i >= 0) {
    values_[i] = value;
    ++valuesVersion_;
  }
}
bool Animator::IsTriggerSet(std::string_view name) const {
  int i = Parameter(name, ParameterType::Trigger);
  return i >= 0 && values_[i] != 0;
}
int Animator::GetInteger(std::string_view name) const {
  int i = Parameter(name, ParameterType::Int);
  return i >= 0 ? static_cast<int>(std::lround(values_[i])) : 0;
}
bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(name, ParameterType::Bool);
  return i >= 0 && values_[i] != 0;
}
float Animator::GetFloat(std::string_view name) const {
  int i = Parameter(name, ParameterType::Float);
  return i >= 0 ? values_[i] : 0;
}

// --- States ---

void Animator::Play(std::string_view stateName) {
  CrossFade(stateName, 0);
}

void Animator::CrossFade(std::string_view stateName, float duration) {
  int s = controller_ ? controller_->FindState(stateName) : -1;
  if (s < 0) {
    LogOnce(LogLevel::Warning,
            "animator-state/" + ControllerName(controller_.get()) + "/" + std::string(stateName),
            "Animator of controller \"" + ControllerName(controller_.get()) + "\": no state \"" +
                std::string(stateName) + "\"; the state is kept");
    return;
  }
  BeginState(s, duration);
}

const std::string& Animator::currentStateName() const {
  if (!controller_) return kNoState;
  return controller_->states[static_cast<std::size_t>(state_)].name;
}

float Animator::ClipLength(int state) const {
  const auto& clip = controller_->states[static_cast<std::size_t>(state)].clip;
  // A state without a clip counts as one second long, so its normalized time is plain seconds: an
  // exit time of 2 passes after 2 s at speed 1.
  return clip ? clip->length : 1.0f;
}

float Animator::normalizedTime() const {
  if (!controller_) return 0;
  return static_cast<float>(time_ / ClipLength(state_));
}

void Animator::BeginState(int state, float fadeDuration) {
  // Before the first bind, or after Rebind, there is no pose matching the slots to fade from, so
  // the state is cut to directly.
  if (fadeDuration > 0 && bound_) {
    if (fading_) {
      // A transition cut short fades on from the pose it had reached.
      fromPose_ = pose_;
      frozenFrom_ = true;
    } else {
      // The outgoing state keeps playing on its own clock during the fade, so both values must be
      // saved before state_ and time_ are overwritten below.
      fromState_ = state_;
      fromTime_ = time_;
      frozenFrom_ = false;
    }
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = fadeDuration;
  } else {
    fading_ = false;
  }
  state_ = state;
  time_ = 0;
  ++generation_;
}

// --- Transitions ---

bool Animator::Passes(const AnimatorTransition& t, float normalized) const {
  // Time is not wrapped, so an exit time of 0.9 on a 2 s clip is first met at 1.8 s and stays met
  // in later loops. A negative exit time skips this test.
  if (t.exitTime >= 0 && normalized < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    float v = values_[static_cast<std::size_t>(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0;
        break;
      case ConditionMode::IfNot:
        ok = v == 0;
        break;
      case ConditionMode::Equals:
        // Both sides are rounded, so a value of 3 equals a threshold of 2.6. Greater and Less
        // compare the raw floats.
        ok = std::lround(v) == std::lround(c.threshold);
        break;
      case ConditionMode::NotEqual:
        ok = std::lround(v) != std::lround(c.threshold);
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::TryTransitions() {
  const auto& all = controller_->transitions;
  const float normalized = normalizedTime();
  // Since a check that fired nothing only the clock has moved: a transition without an exit time
  // reads nothing else, so only those waiting on the clock can pass now.
  const bool onlyTimed =
      quietChecked_ && quietGeneration_ == generation_ && quietValues_ == valuesVersion_;
  for (int index : plan_->transitionsFrom[static_cast<std::size_t>(state_)]) {
    const AnimatorTransition& t = all[static_cast<std::size_t>(index)];
    if (onlyTimed && t.exitTime < 0) continue;
    if (!Passes(t, normalized)) continue;
    if (t.to == state_ && !t.canTransitionToSelf) {
      // Already there: the request is met, so it must not linger and fire later.
      for (const auto& c : t.conditions) {
        float& v = values_[static_cast<std::size_t>(c.parameter)];
        if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type ==
                ParameterType::Trigger &&
            v != 0) {
          v = 0;
          ++valuesVersion_;
        }
      }
      continue;
    }
    Fire(t);
    quietChecked_ = false;
    return;
  }
  // Recorded after the loop, so that triggers cleared inside it do not count as a change at the
  // next check.
  quietChecked_ = true;
  quietGeneration_ = generation_;
  quietValues_ = valuesVersion_;
}

// Clears the triggers among this transition's conditions, whatever their mode, and leaves other
// parameters alone. A trigger shared by two transitions is thus used up by the first one to fire.
void Animator::Fire(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type ==
        ParameterType::Trigger)
      values_[static_cast<std::size_t>(c.parameter)] = 0;
  }
  ++valuesVersion_;
  BeginState(t.to, t.duration);
}

// --- The step ---

void Animator::Step(float deltaTime) {
  if (!controller_) return;
  // Held so an event that swaps the controller cannot free the clip being read.
  std::shared_ptr<const AnimatorController> hold = controller_;
  if (!bound_) Bind();
  TryTransitions();

  const AnimatorState& s = hold->states[static_cast<std::size_t>(state_)];
  // Read after the transitions, so a state entered in this step starts from 0 and its events at
  // time 0 can go out now.
  const double from = time_;
  time_ += static_cast<double>(deltaTime) * s.speed * speed;
  if (fading_) {
    if (!frozenFrom_) {
      fromTime_ += static_cast<double>(deltaTime) *
                   hold->states[static_cast<std::size_t>(fromState_)].speed * speed;
    }
    fadeElapsed_ += deltaTime;
  }
  // Worked out before the events, since a handler may change state_ and time_ while this interval
  // belongs to the state just advanced.
  const Vec3 rootDelta = applyRootMotion ? RootDelta(from, time_) : Vec3(0);

  // Stopped can mean this object is already gone, so no member may be touched after it.
  // StateChanged goes on and poses the new state.
  if (FireEvents(*hold, from, time_) == EventsResult::Stopped) return;
  if (controller_ != hold) return;  // a new controller poses from the next step
  WritePose();
  if (applyRootMotion) ApplyRootMotion(rootDelta);
}

// Sends the events in the window that includes `from` and excludes `to`; paused or backward
// playback sends none. In a looping 1 s clip, a step from 0.9 to 1.1 visits loops 0 and 1: an
// event at 0.95 matches in loop 0, and one at 0.05 matches as 1.05 in loop 1.
Animator::EventsResult Animator::FireEvents(const AnimatorController& c, double from, double to) {
  const AnimatorState& s = c.states[static_cast<std::size_t>(state_)];
  if (!s.clip || s.clip->events.empty() || to <= from) return EventsResult::Done;
  const AnimationClip& clip = *s.clip;
  const unsigned generation = generation_;
  Ref<Animator> self(this);
  long first = 0;
  long last = 0;
  if (s.loop) {
    first = static_cast<long>(std::floor(from / clip.length));
    last = static_cast<long>(std::floor(to / clip.length));
    // After a jump from loop 0 to loop 20, only loops 12 to 20 are replayed and the older events
    // are dropped.
    if (last - first > kMaxLoopsPerStep) first = last - kMaxLoopsPerStep;
  }
  for (long k = first; k <= last; ++k) {
    for (const ClipEvent& e : clip.events) {
      double at = static_cast<double>(k) * clip.length + e.time;
      if (at < from || at >= to) continue;
      gameObject().SendMessage(e.function, e.arg);
      if (!self || !isActiveAndEnabled() || gameObject().isDestroying())
        return EventsResult::Stopped;
      if (generation_ != generation) return EventsResult::StateChanged;
    }
  }
  return EventsResult::Done;
}

// --- Poses ---

int Animator::SlotFor(GameObject* bone) {
  // Two plan names can reach the same object. Sharing one slot keeps it from being posed twice in
  // a step.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].bone.get() == bone) return static_cast<int>(i);
  }
  const Transform& t = bone->transform();
  slots_.push_back({Ref<GameObject>(bone), t.localPosition(), t.localRotation(), t.localScale()});
  return static_cast<int>(slots_.size()) - 1;
}

void Animator::Bind() {
  bound_ = true;
  ++valuesVersion_;  // a new plan: every transition is read afresh
  slots_.clear();
  plan_ = controller_->BindPlan();
  const AnimatorBindPlan& plan = *plan_;
  // Each distinct bone name is searched for once, however many tracks use it; -1 marks a name not
  // found.
  std::vector<int> slotOfBone(plan.bones.size(), -1);
  for (std::size_t b = 0; b < plan.bones.size(); ++b) {
    const std::string& name = plan.bones[b];
    GameObject* bone = name.empty() ? &gameObject() : gameObject().FindDescendant(name);
    if (bone) slotOfBone[b] = SlotFor(bone);
  }
  trackSlots_.resize(plan.trackBone.size());
  for (std::size_t i = 0; i < plan.trackBone.size(); ++i)
    trackSlots_[i] = slotOfBone[static_cast<std::size_t>(plan.trackBone[i])];
  for (std::size_t s = 0; s < controller_->states.size(); ++s) {
    const auto& clip = controller_->states[s].clip;
    if (!clip) continue;
    for (std::size_t k = 0; k < clip->tracks.size(); ++k) {
      // firstTrack[s] + k is the track's place in the flat array: if state 0 has 3 tracks, track 1
      // of state 1 is entry 4.
      if (trackSlots_[plan.firstTrack[s] + k] >= 0) continue;
      const std::string& bone = clip->tracks[k].bone;
      LogOnce(LogLevel::Warning, "animator-bone/" + clip->name + "/" + bone,
              "Clip \"" + clip->name + "\" on \"" + gameObject().name() + "\": no bone \"" + bone +
                  "\"; its keys are skipped");
    }
  }
  rootSlot_ = -1;
  if (GameObject* root = gameObject().FindDescendant(controller_->rootBone)) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].bone.get() == root) rootSlot_ = static_cast<int>(i);
    }
  }
  pose_.resize(slots_.size());
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    pose_[i] = {slots_[i].restPosition, slots_[i].restRotation, slots_[i].restScale};
  }
  // A fade in progress refers to the old slot numbering, so it is dropped, while state_ and time_
  // carry on.
  fading_ = false;
}

// Starts from the rest pose and overwrites just the channels that have keys, so no value lingers
// from whichever state was sampled before.
void Animator::SamplePose(int state, double playTime, std::vector<BonePose>& out) const {
  out.resize(slots_.size());
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    out[i] = {slots_[i].restPosition, slots_[i].restRotation, slots_[i].restScale};
  }
  const AnimatorState& s = controller_->states[static_cast<std::size_t>(state)];
  if (!s.clip) return;
  const AnimationClip& clip = *s.clip;
  // At 5 s, a 2 s clip is read at 1 s when looping and held at 2 s otherwise. Times below zero
  // read the start.
  float t = static_cast<float>(
      s.loop ? std::fmod(std::max(playTime, 0.0), static_cast<double>(clip.length))
             : std::clamp(playTime, 0.0, static_cast<double>(clip.length)));
  const int* map = trackSlots_.data() + plan_->firstTrack[static_cast<std::size_t>(state)];
  for (std::size_t k = 0; k < clip.tracks.size(); ++k) {
    if (map[k] < 0) continue;
    const BoneTrack& track = clip.tracks[k];
    BonePose& p = out[static_cast<std::size_t>(map[k])];
    if (track.hasRotation()) p.rotation = clip.SampleRotation(track, t);
    if (track.hasPosition()) p.position = clip.SamplePosition(track, t);
    if (track.hasScale()) p.scale = clip.SampleScale(track, t);
  }
}

void Animator::WritePose() {
  if (fading_ && fadeElapsed_ >= fadeDuration_) fading_ = false;
  std::vector<BonePose>& to = scratch_;
  SamplePose(state_, time_, to);
  if (fading_) {
    if (!frozenFrom_) SamplePose(fromState_, fromTime_, fromPose_);
    // The divisor is above zero, because BeginState starts a fade only for a positive duration. At
    // 0.05 s into a 0.2 s fade the new state weighs 0.25.
    const float w = Clamp01(fadeElapsed_ / fadeDuration_);
    for (std::size_t i = 0; i < to.size() && i < fromPose_.size(); ++i) {
      to[i].position = glm::mix(fromPose_[i].position, to[i].position, w);
      to[i].rotation = glm::slerp(fromPose_[i].rotation, to[i].rotation, w);
      to[i].scale = glm::mix(fromPose_[i].scale, to[i].scale, w);
    }
  }
  if (applyRootMotion && rootSlot_ >= 0) {
    // The object carries the horizontal travel; the bone keeps only its height.
    const Slot& root = slots_[static_cast<std::size_t>(rootSlot_)];
    to[static_cast<std::size_t>(rootSlot_)].position.x = root.restPosition.x;
    to[static_cast<std::size_t>(rootSlot_)].position.z = root.restPosition.z;
  }
  // pose_ now holds the blended result, which a fade cut short will copy. `to` still names
  // scratch_, so it no longer refers to this pose.
  std::swap(pose_, scratch_);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    GameObject* bone = slots_[i].bone.get();
    if (!bone) continue;
    bone->transform().SetLocalPose(pose_[i].position, pose_[i].rotation, pose_[i].scale);
  }
}

// Travel of the root bone between two clip times, in its parent's space. In a loop the sampled
// position jumps back at each wrap, and whole-loop travel makes up for it: in a 1 s clip moving 2
// units per second, 0.9 to 1.1 gives 0.2 - 1.8 + 2 = 0.4. During a fade only the incoming state
// contributes.
Vec3 Animator::RootDelta(double from, double to) const {
  if (rootSlot_ < 0) return Vec3(0);
  const AnimatorState& s = controller_->states[static_cast<std::size_t>(state_)];
  if (!s.clip) return Vec3(0);
  const int* map = trackSlots_.data() + plan_->firstTrack[static_cast<std::size_t>(state_)];
  const AnimationClip& clip = *s.clip;
  for (std::size_t k = 0; k < clip.tracks.size(); ++k) {
    if (map[k] != rootSlot_ || !clip.tracks[k].hasPosition()) continue;
    const BoneTrack& track = clip.tracks[k];
    const double len = clip.length;
    if (!s.loop) {
      return clip.SamplePosition(track, static_cast<float>(std::clamp(to, 0.0, len))) -
             clip.SamplePosition(track, static_cast<float>(std::clamp(from, 0.0, len)));
    }
    const double loops = std::floor(to / len) - std::floor(from / len);
    const Vec3 perLoop = clip.SamplePosition(track, clip.length) - clip.SamplePosition(track, 0);
    return clip.SamplePosition(track, static_cast<float>(std::fmod(to, len))) -
           clip.SamplePosition(track, static_cast<float>(std::fmod(from, len))) +
           perLoop * static_cast<float>(loops);
  }
  return Vec3(0);
}

// The bone's parent turns the delta from its own space into world space. Height is dropped after
// that, because WritePose leaves it on the bone.
void Animator::ApplyRootMotion(const Vec3& localDelta) {
  if (rootSlot_ < 0 || localDelta == Vec3(0)) return;
  GameObject* root = slots_[static_cast<std::size_t>(rootSlot_)].bone.get();
  if (!root) return;
  Transform* space = root->transform().parent();
  Vec3 world = space ? space->TransformVector(localDelta) : localDelta;
  world.y = 0;
  transform().Translate(world);
}

}  // namespace engine
