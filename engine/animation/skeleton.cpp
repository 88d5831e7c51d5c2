/*
 * Turns JSON into a checked SkeletonLayout, then turns a layout into scene objects. Reading goes
 * through plain records first, so defaults and raw arrays are validated before anything enters the
 * layout. The rule both halves rest on is order: a bone's parent stands earlier in the list, which
 * lets the builder create every parent before its children in one pass.
 */
#include "engine/animation/skeleton.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

struct BoneRecord {
  std::string name;
  std::string parent;
  std::vector<float> position{0, 0, 0};
  std::vector<float> rotation{0, 0, 0};
  float length = 0;
  float direction = 1;
  float radius = 0.05f;
  std::string tag;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("parent", parent);
    v("position", position);
    v("rotation", rotation);
    v("length", length);
    v("direction", direction);
    v("radius", radius);
    v("tag", tag);
  }
};

struct SkeletonRecord {
  std::string name;
  std::vector<BoneRecord> bones;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("bones", bones);
  }
};

// The array can have any size in the data, so the count is checked before the three elements are
// read.
Vec3 ToVec3(const std::vector<float>& v, const std::string& path) {
  if (v.size() != 3) throw JsonRecordError(path + ": expected 3 numbers");
  return {v[0], v[1], v[2]};
}

}  // namespace

// The pointer leads into `bones`, so it is valid only until that vector grows or is destroyed.
const BoneLayout* SkeletonLayout::Find(const std::string& boneName) const {
  for (const auto& b : bones) {
    if (b.name == boneName) return &b;
  }
  return nullptr;
}

const BoneLayout* SkeletonLayout::FindTagged(const std::string& tag) const {
  for (const auto& b : bones) {
    // Untagged bones hold an empty tag, so without the first test an empty search would return one
    // of them.
    if (!tag.empty() && b.tag == tag) return &b;
  }
  return nullptr;
}

SkeletonLayout SkeletonFromJson(const Json& j, const std::string& source) {
  SkeletonRecord r;
  FromJson(j, r, source);
  // A stickman's bones: a few dozen at most, each well under a few metres.
  constexpr std::size_t kMostBones = 128;
  constexpr float kLongest = 5;  // [Units: m]
  // Checked before the loop, whose name searches grow with the square of the bone count.
  if (r.bones.size() > kMostBones)
    throw JsonRecordError(source + ".bones: more than " + std::to_string(kMostBones));
  SkeletonLayout layout;
  layout.name = r.name;
  for (std::size_t i = 0; i < r.bones.size(); ++i) {
    const BoneRecord& b = r.bones[i];
    const std::string path = source + ".bones[" + std::to_string(i) + "]";
    // The layout holds only the bones accepted so far, so this one search finds duplicates, and
    // the next rejects parents that are unknown, later in the list or the bone itself.
    if (b.name.empty() || layout.Find(b.name))
      throw JsonRecordError(path + ".name: missing or used twice");
    if (!b.parent.empty() && !layout.Find(b.parent))
      throw JsonRecordError(path + ".parent: \"" + b.parent + "\" is not an earlier bone");
    // With the check above, this leaves exactly one root, at index 0: a first bone that names a
    // parent fails there, and a later bone without one fails here.
    if (b.parent.empty() && !layout.bones.empty())
      throw JsonRecordError(path + ".parent: only the first bone may be the root");
    // Written as a negated range so that NaN, for which every comparison is false, is rejected
    // too.
    if (!(b.length >= 0 && b.length <= kLongest))
      throw JsonRecordError(path + ".length: outside 0..5");
    if (!(b.radius > 0 && b.radius <= kLongest))
      throw JsonRecordError(path + ".radius: must be above 0 and at most 5");
    for (float v : b.position) {
      if (!(std::abs(v) <= kLongest)) throw JsonRecordError(path + ".position: beyond 5 m");
    }
    // Only the sign of the direction survives: -0.2 becomes -1, while 0 and 3 become 1.
    layout.bones.push_back({b.name, b.parent, ToVec3(b.position, path + ".position"),
                            ToVec3(b.rotation, path + ".rotation"), b.length,
                            b.direction < 0 ? -1.0f : 1.0f, b.radius, b.tag});
  }
  if (layout.bones.empty()) throw JsonRecordError(source + ".bones: a skeleton needs a bone");
  return layout;
}

std::vector<GameObject*> BuildSkeleton(Scene& scene, const SkeletonLayout& layout,
                                       GameObject* parent) {
  std::vector<GameObject*> made;
  made.reserve(layout.bones.size());
  for (const BoneLayout& b : layout.bones) {
    GameObject* under = parent;
    if (!b.parent.empty()) {
      // `made` runs parallel to `layout.bones` and holds only the bones before this one, so index
      // i names the same bone in both. A parent that is not among them leaves the bone directly
      // under `parent`.
      for (std::size_t i = 0; i < made.size(); ++i) {
        if (layout.bones[i].name == b.parent) under = made[i];
      }
    }
    GameObject* bone = scene.CreateObject(b.name, under);
    bone->transform().SetLocalPosition(b.position);
    bone->transform().SetLocalRotation(QuatFromEuler(b.rotation));
    if (!b.tag.empty()) bone->SetTag(b.tag);
    made.push_back(bone);
  }
  return made;
}

}  // namespace engine
