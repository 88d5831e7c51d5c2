#pragma once
// A skeleton layout (bone names, hierarchy and rest pose) and the builder that turns one into
// ordinary child objects, so every template with that layout has the same bones.
#include <string>
#include <vector>

#include "engine/core/json_record.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Scene;

struct BoneLayout {
  std::string name;
  std::string parent;      // empty: the skeleton's root bone, placed under the builder's parent
  Vec3 position{0, 0, 0};  // [Units: m] local rest position
  Vec3 rotation{0, 0, 0};  // local rest rotation, Euler degrees
  float length = 0;        // [Units: m] along the bone's +y or -y (see `direction`)
  // Which way the bone extends from its joint in its own frame: +1 along +y, -1 along -y.
  float direction = 1;
  float radius = 0.05f;  // [Units: m] thickness for drawing and colliders
  std::string tag;       // tag the builder gives the bone ("Head"), empty for none
};

struct SkeletonLayout {
  std::string name;
  std::vector<BoneLayout> bones;  // parents before children

  const BoneLayout* Find(const std::string& boneName) const;
  // The bone whose tag is `tag`, or null.
  const BoneLayout* FindTagged(const std::string& tag) const;
};

// Reads {"kind": "skeleton", "name": ..., "bones": [{"name", "parent", "position": [x,y,z],
// "rotation": [x,y,z], "length", "direction", "radius", "tag"}]}. Throws JsonRecordError naming
// the member for a bone whose parent is unknown or comes later.
SkeletonLayout SkeletonFromJson(const Json& j, const std::string& source);

// Creates one object per bone under `parent` (null: at the scene root), at the rest pose.
// Returns the bones in layout order, the root first. The objects belong to the scene.
std::vector<GameObject*> BuildSkeleton(Scene& scene, const SkeletonLayout& layout,
                                       GameObject* parent);

}  // namespace engine
