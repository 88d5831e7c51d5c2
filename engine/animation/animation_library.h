#pragma once
// The clips, controllers and skeleton layouts of a data folder, looked up by name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/skeleton.h"

namespace engine {

// Reads every .json file under a folder (sub-folders too) once, at construction. Each file holds
// one record whose "kind" is "clip", "controller" or "skeleton", and whose "name" is what it is
// looked up by; file names do not matter. A file that cannot be read is reported once, with its
// path and the member at fault, and left out; the rest still load. Controllers are built on
// first use, with their clips taken from the same library.
class AnimationLibrary {
 public:
  explicit AnimationLibrary(std::string folder);

  // Null (reported once) when there is no such record.
  std::shared_ptr<const AnimationClip> Clip(const std::string& name) const;
  std::shared_ptr<const AnimatorController> Controller(const std::string& name) const;
  const SkeletonLayout* Skeleton(const std::string& name) const;

  std::vector<std::string> clipNames() const;
  std::vector<std::string> controllerNames() const;
  const std::string& folder() const { return folder_; }
  // Files that were left out because of bad data.
  int badFileCount() const { return badFiles_; }

 private:
  void LoadFile(const std::string& path);

  std::string folder_;
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
  std::map<std::string, SkeletonLayout> skeletons_;
  // NOLINTNEXTLINE(bugprone-exception-escape): a null Json never takes the library's throw
  struct PendingController {
    Json data;
    std::string source;
  };
  std::map<std::string, PendingController> controllerData_;
  mutable std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  int badFiles_ = 0;
};

}  // namespace engine
