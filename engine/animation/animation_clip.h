#pragma once
// Keyframed poses of a skeleton's bones over time, with timed events.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json_record.h"
#include "engine/core/math.h"
#include "engine/core/message_table.h"

namespace engine {

// A named call made on the animated object when the clip's time crosses `time`.
struct ClipEvent {
  float time = 0;  // [Units: s] clip time, 0..length
  std::string function;
  MessageArg arg;
};

// The keys of one bone. A bone is named by its object name; the empty name is the animated
// object itself (a UI element scaling away, say). Keys of each channel are sorted by time.
// What slerp works out from a pair of keys alone, kept so that sampling between them needs no
// arc cosine. `to` is the second key, turned round if that is the short way.
struct RotationSpan {
  Quat to;
  float angle = 0;     // [Units: rad]
  float sinAngle = 0;  // 0: keys this close are blended linearly
};

struct BoneTrack {
  std::string bone;
  std::vector<float> rotationTimes;
  std::vector<Quat> rotations;  // local rotation
  // Per rotation key, the span to the key after it (the last key's to the first): made by
  // Finish; a track filled by hand without it is slerped in full.
  std::vector<RotationSpan> rotationSpans;
  std::vector<float> positionTimes;
  std::vector<Vec3> positions;  // local position [Units: m]
  std::vector<float> scaleTimes;
  std::vector<Vec3> scales;  // local scale

  bool hasRotation() const { return !rotations.empty(); }
  bool hasPosition() const { return !positions.empty(); }
  bool hasScale() const { return !scales.empty(); }
};

// Immutable once built; shared by every animator that plays it.
class AnimationClip {
 public:
  std::string name;
  float length = 1;  // [Units: s] [Limit: > 0]
  bool loop = false;
  // Eases in and out of every key (smoothstep per segment); linear otherwise.
  bool smooth = true;
  std::vector<BoneTrack> tracks;
  std::vector<ClipEvent> events;  // sorted by time

  // Clip time for a play time (wrapped when looping, clamped otherwise). [Units: s]
  float LocalTime(double playTime) const;
  Quat SampleRotation(const BoneTrack& track, float localTime) const;
  Vec3 SamplePosition(const BoneTrack& track, float localTime) const;
  Vec3 SampleScale(const BoneTrack& track, float localTime) const;
  const BoneTrack* FindTrack(const std::string& bone) const;

  // Sorts keys and events; call after filling the tracks by hand.
  void Finish();
};

// Reads a clip written as key poses in joint angles:
//   {"kind": "clip", "name": "Idle", "length": 2, "loop": true, "smooth": true,
//    "poses": [{"time": 0, "rotation": {"Spine": [x, y, z]}, "position": {"Hips": [0, 1, 0]},
//               "scale": {"": [1, 1, 1]}}],
//    "events": [{"time": 0.5, "function": "HitTarget", "arg": 3}]}
// Angles are Euler degrees (about z, then x, then y). An event may give "normalizedTime"
// (0..1 of the length) instead of "time". Throws JsonRecordError naming the member at fault.
AnimationClip ClipFromJson(const Json& j, const std::string& source);

}  // namespace engine
