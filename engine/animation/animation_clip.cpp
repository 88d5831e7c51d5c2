/*
 * Turns clip records in JSON into per-bone key tracks and samples those tracks at a given time.
 * ClipFromJson checks the record, gathers the keys of all poses by bone and ends with Finish,
 * which sorts them and prepares the rotation spans. For playback, LocalTime maps a play time into
 * the clip, and the Sample methods use FindSegment to pick two keys and a blend fraction. Sampling
 * counts on sorted keys, so a clip filled by hand needs Finish first.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace engine {

namespace {

// Index of the key at or before `t` and the eased fraction towards the next one.
struct Segment {
  std::size_t a = 0;
  std::size_t b = 0;
  float f = 0;
};

// With no key or a single one, both indices stay 0 and the fraction 0, so the caller must make
// sure that there is a key to read.
Segment FindSegment(const std::vector<float>& times, float t, float length, bool loop,
                    bool smooth) {
  Segment s;
  const std::size_t n = times.size();
  if (n <= 1) return s;
  // Finds the first key after t, so a time exactly on a key starts that key's segment with
  // fraction 0. Where two keys share a time, the later one takes over at once.
  auto it = std::upper_bound(times.begin(), times.end(), t);
  if (it == times.begin()) {
    if (!loop) return s;
    // Before the first key of a loop: coming round from the last one.
    s.a = n - 1;
    // The gap across the loop's seam is the tail after the last key plus the lead-in before the
    // first. With keys at 0.25 and 1.5 in a clip of length 2 it is 0.75, and t = 0.1 gives (0.1 +
    // 2 - 1.5) / 0.75 = 0.8.
    s.b = 0;
    float span = times[0] + (length - times[n - 1]);
    s.f = span > 0 ? (t + length - times[n - 1]) / span : 0;
  } else if (it == times.end()) {
    // Past the last key a clip that does not loop holds it, with both indices the same.
    s.a = s.b = n - 1;
    if (loop) {
      s.b = 0;
      float span = length - times[n - 1] + times[0];
      // The same seam seen from its other side: t = 1.75 in the example above gives 0.25 / 0.75, a
      // third of the way. The span is 0 when the keys lie at 0 and at the full length, hence the
      // test before dividing.
      s.f = span > 0 ? (t - times[n - 1]) / span : 0;
    }
  } else {
    s.b = static_cast<std::size_t>(it - times.begin());
    s.a = s.b - 1;
    float span = times[s.b] - times[s.a];
    s.f = span > 0 ? (t - times[s.a]) / span : 0;
  }
  s.f = Clamp01(s.f);
  // Smoothstep flattens the fraction at both ends: 0.25 becomes 0.15625, while 0.5 stays 0.5.
  if (smooth) s.f = s.f * s.f * (3 - 2 * s.f);
  return s;
}

// Sorts indices instead of the keys, so that times and values are reordered alike and stay paired.
// Keys with equal times keep the order they were added in. Both vectors must have the same length.
template <class T>
void SortKeys(std::vector<float>& times, std::vector<T>& values) {
  std::vector<std::size_t> order(times.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) { return times[x] < times[y]; });
  std::vector<float> t2;
  std::vector<T> v2;
  for (std::size_t i : order) {
    t2.push_back(times[i]);
    v2.push_back(values[i]);
  }
  times = std::move(t2);
  values = std::move(v2);
}

// The vectors are read at whatever length the data has; ToVec3 later rejects any that do not hold
// three numbers.
struct PoseRecord {
  float time = 0;
  std::map<std::string, std::vector<float>> rotation;
  std::map<std::string, std::vector<float>> position;
  std::map<std::string, std::vector<float>> scale;
  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("rotation", rotation);
    v("position", position);
    v("scale", scale);
  }
};

// NOLINTNEXTLINE(bugprone-exception-escape): a null Json never takes the library's throw
struct EventRecord {
  // Negative means not given. An event with neither time keeps -1 and fails the range check in
  // ClipFromJson.
  float time = -1;
  float normalizedTime = -1;
  std::string function;
  Json arg;
  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("normalizedTime", normalizedTime);
    v("function", function);
    v("arg", arg);
  }
};

struct ClipRecord {
  std::string name;
  float length = 1;
  bool loop = false;
  bool smooth = true;
  std::vector<PoseRecord> poses;
  std::vector<EventRecord> events;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("length", length);
    v("loop", loop);
    v("smooth", smooth);
    v("poses", poses);
    v("events", events);
  }
};

// The member's path is put together only for the error, not for every bone of every pose.
Vec3 ToVec3(const std::vector<float>& v, const std::string& path, const char* member,
            const std::string& bone) {
  if (v.size() != 3) throw JsonRecordError(path + member + bone + ": expected 3 numbers");
  return {v[0], v[1], v[2]};
}

// Finds the bone's track or appends an empty one. The reference holds only until the next call,
// since a push_back may move the tracks.
BoneTrack& TrackFor(AnimationClip& clip, const std::string& bone) {
  for (auto& t : clip.tracks) {
    if (t.bone == bone) return t;
  }
  clip.tracks.push_back(BoneTrack{});
  clip.tracks.back().bone = bone;
  return clip.tracks.back();
}

MessageArg ToArg(const Json& j, const std::string& path) {
  if (j.is_null()) return {};
  // Tested before is_number, which is true for integers too and would turn them into floats.
  if (j.is_number_integer()) return j.get<int>();
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  throw JsonRecordError(path + ": expected a number or a string");
}

}  // namespace

// A loop's end counts as its start: with length 2, a play time of 5 gives 1 and a play time of 2
// gives 0. Negative times give 0 even in a loop.
float AnimationClip::LocalTime(double playTime) const {
  if (playTime <= 0) return 0;
  if (loop) return static_cast<float>(std::fmod(playTime, static_cast<double>(length)));
  return static_cast<float>(std::min(playTime, static_cast<double>(length)));
}

// The track must have at least one rotation key, as the key at s.a is read without a check.
Quat AnimationClip::SampleRotation(const BoneTrack& track, float t) const {
  Segment s = FindSegment(track.rotationTimes, t, length, loop, smooth);
  const std::size_t n = track.rotations.size();
  // Spans exist only from a key to its successor, counting the first key as the successor of the
  // last. A held key has equal indices and takes the plain slerp below.
  const bool toNext = s.b == s.a + 1 || (s.b == 0 && s.a + 1 == n && n > 1);
  if (toNext && track.rotationSpans.size() == n) {
    const RotationSpan& span = track.rotationSpans[s.a];
    // glm::slerp's own steps, with what depends on the keys alone worked out beforehand.
    if (span.sinAngle != 0) {
      return (glm::sin((1.0f - s.f) * span.angle) * track.rotations[s.a] +
              glm::sin(s.f * span.angle) * span.to) /
             span.sinAngle;
    }
  }
  // Also reached when the track has no matching spans, or when the two keys are so alike that
  // sinAngle was left 0.
  return glm::slerp(track.rotations[s.a], track.rotations[s.b], s.f);
}

Vec3 AnimationClip::SamplePosition(const BoneTrack& track, float t) const {
  Segment s = FindSegment(track.positionTimes, t, length, loop, smooth);
  // For a held key both indices are equal, the difference is zero and the key comes back
  // unchanged.
  return track.positions[s.a] + (track.positions[s.b] - track.positions[s.a]) * s.f;
}

Vec3 AnimationClip::SampleScale(const BoneTrack& track, float t) const {
  Segment s = FindSegment(track.scaleTimes, t, length, loop, smooth);
  return track.scales[s.a] + (track.scales[s.b] - track.scales[s.a]) * s.f;
}

const BoneTrack* AnimationClip::FindTrack(const std::string& bone) const {
  for (const auto& t : tracks) {
    if (t.bone == bone) return &t;
  }
  return nullptr;
}

// The order matters: keys are sorted before neighbours are compared, and signs are settled before
// the spans are worked out from them.
void AnimationClip::Finish() {
  for (auto& t : tracks) {
    SortKeys(t.rotationTimes, t.rotations);
    SortKeys(t.positionTimes, t.positions);
    SortKeys(t.scaleTimes, t.scales);
    // Keeps slerp on the short way round between neighbouring keys.
    for (std::size_t i = 1; i < t.rotations.size(); ++i) {
      // A quaternion and its negative are the same rotation. Going forward, each key is compared
      // with a predecessor whose sign is already final.
      if (glm::dot(t.rotations[i - 1], t.rotations[i]) < 0) t.rotations[i] = -t.rotations[i];
    }
    t.rotationSpans.clear();
    const std::size_t n = t.rotations.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Quat& x = t.rotations[i];
      // The modulo pairs the last key with the first for loops; a lone key is paired with itself.
      const Quat& y = t.rotations[(i + 1) % n];
      // As glm::slerp decides it: the short way round, and linear for keys nearly alike.
      RotationSpan span;
      span.to = y;
      float cosTheta = glm::dot(x, y);
      // After the pass above, this is left for the pair from last to first, whose signs were never
      // matched.
      if (cosTheta < 0) {
        span.to = -y;
        cosTheta = -cosTheta;
      }
      if (!(cosTheta > 1.0f - glm::epsilon<float>())) {
        span.angle = glm::acos(cosTheta);
        span.sinAngle = glm::sin(span.angle);
      }
      t.rotationSpans.push_back(span);
    }
  }
  // Stable, so events at the same time keep the order they were given in.
  std::stable_sort(events.begin(), events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

AnimationClip ClipFromJson(const Json& j, const std::string& source) {
  ClipRecord record;
  FromJson(j, record, source);
  if (record.name.empty()) throw JsonRecordError(source + ".name: a clip needs a name");
  // Loops are counted per step: a clip far shorter than a frame would count past a long.
  if (!(record.length >= 0.001f && record.length <= 3600))
    throw JsonRecordError(source + ".length: must lie between 0.001 and 3600 s");

  AnimationClip clip;
  clip.name = record.name;
  clip.length = record.length;
  clip.loop = record.loop;
  clip.smooth = record.smooth;
  for (std::size_t i = 0; i < record.poses.size(); ++i) {
    const PoseRecord& p = record.poses[i];
    const std::string path = source + ".poses[" + std::to_string(i) + "]";
    if (p.time < 0 || p.time > clip.length)
      throw JsonRecordError(path + ".time: outside 0..length");
    for (const auto& [bone, v] : p.rotation) {
      // A pose adds keys only for the bones it names, so tracks may differ in their number of keys
      // and in their times.
      BoneTrack& t = TrackFor(clip, bone);
      t.rotationTimes.push_back(p.time);
      t.rotations.push_back(QuatFromEuler(ToVec3(v, path, ".rotation.", bone)));
    }
    for (const auto& [bone, v] : p.position) {
      BoneTrack& t = TrackFor(clip, bone);
      t.positionTimes.push_back(p.time);
      t.positions.push_back(ToVec3(v, path, ".position.", bone));
    }
    for (const auto& [bone, v] : p.scale) {
      BoneTrack& t = TrackFor(clip, bone);
      t.scaleTimes.push_back(p.time);
      t.scales.push_back(ToVec3(v, path, ".scale.", bone));
    }
  }
  for (std::size_t i = 0; i < record.events.size(); ++i) {
    const EventRecord& e = record.events[i];
    const std::string path = source + ".events[" + std::to_string(i) + "]";
    if (e.function.empty()) throw JsonRecordError(path + ".function: missing");
    // normalizedTime wins when both are given: 0.25 in a clip of length 2 means 0.5 s.
    float time = e.normalizedTime >= 0 ? e.normalizedTime * clip.length : e.time;
    if (time < 0 || time > clip.length) throw JsonRecordError(path + ".time: outside 0..length");
    clip.events.push_back({time, e.function, ToArg(e.arg, path + ".arg")});
  }
  clip.Finish();
  return clip;
}

}  // namespace engine
