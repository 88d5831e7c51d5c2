/*
 * Loads a folder of animation records and hands them out by name. The constructor collects the
 * file paths, sorts them and passes each to LoadFile, which files the record under its kind. Clips
 * and skeletons are built right there, while a controller is kept as JSON until Controller first
 * asks for it. By then all clips are loaded, so the order of the files does not matter to a
 * controller that refers to them.
 */
#include "engine/animation/animation_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The clip lookup handed to ControllerFromJson. The context must be the library itself, which
// Controller passes as this.
std::shared_ptr<const AnimationClip> LookupClip(const void* context, const std::string& name) {
  const auto* library = static_cast<const AnimationLibrary*>(context);
  return library->Clip(name);
}

void ReportMissing(const char* kind, const std::string& name, const std::string& folder) {
  // The key joins kind and name, so each missing record has a message of its own.
  LogOnce(LogLevel::Warning, std::string("animation-library/") + kind + "/" + name,
          std::string("Animation data in ") + folder + ": no " + kind + " named \"" + name + "\"");
}

}  // namespace

AnimationLibrary::AnimationLibrary(std::string folder) : folder_(std::move(folder)) {
  std::error_code ec;
  std::vector<std::string> files;
  // Uses the error_code forms throughout, since a plain ++ would throw on a folder that cannot be
  // read.
  for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json") {
      files.push_back(it->path().string());
    }
  }
  if (ec) {
    LogOnce(LogLevel::Error, "animation-library-folder/" + folder_,
            "Animation data folder " + folder_ + " cannot be read: " + ec.message() +
                "; no animation is loaded");
  }
  // A fixed order, so a duplicate name resolves the same way on every machine.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) LoadFile(f);
}

void AnimationLibrary::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto parsed = in ? ParseJson(text.str(), path, &error) : std::nullopt;
  try {
    // Read and parse failures are thrown inside the try, so that they end in the same handler as
    // bad records.
    if (!in) throw JsonRecordError(path + ": cannot be read");
    if (!parsed) throw JsonRecordError(error);
    const Json& j = *parsed;
    if (!j.is_object()) throw JsonRecordError(path + ": expected an object");
    std::string kind;
    std::string name;
    // A missing kind leaves the string empty and is turned down by the last branch below.
    if (auto it = j.find("kind"); it != j.end()) json_detail::Read(*it, kind, path + ".kind");
    if (auto it = j.find("name"); it != j.end()) json_detail::Read(*it, name, path + ".name");
    if (name.empty()) throw JsonRecordError(path + ".name: missing");
    bool taken = false;
    if (kind == "clip") {
      // Names need to be unique only within a kind. The first path in sorted order wins, and a
      // later duplicate is not built, so errors inside it go unreported.
      taken = clips_.count(name) > 0;
      // The right side of the assignment runs first, so a throw from ClipFromJson leaves no empty
      // entry under the name.
      if (!taken) clips_[name] = std::make_shared<const AnimationClip>(ClipFromJson(j, path));
    } else if (kind == "skeleton") {
      taken = skeletons_.count(name) > 0;
      if (!taken) skeletons_[name] = SkeletonFromJson(j, path);
    } else if (kind == "controller") {
      taken = controllerData_.count(name) > 0;
      // Only kind and name have been checked here. Other mistakes show up at the first Controller
      // call and do not count in badFiles_.
      if (!taken) controllerData_[name] = {j, path};
    } else {
      throw JsonRecordError(path + ".kind: expected \"clip\", \"controller\" or \"skeleton\"");
    }
    if (taken) {
      LogOnce(
          LogLevel::Warning, "animation-duplicate/" + path,
          path + ": another " + kind + " is already named \"" + name + "\"; this one is unused");
    }
  } catch (const std::exception& e) {
    // Loading goes on with the next file, as nothing is thrown out of here.
    ++badFiles_;
    LogOnce(LogLevel::Error, "animation-file/" + path,
            std::string(e.what()) + "; the file is left out");
  }
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name) const {
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    ReportMissing("clip", name, folder_);
    return nullptr;
  }
  return it->second;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(
    const std::string& name) const {
  // May be a stored null from a failed build, which is returned without another try.
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  auto data = controllerData_.find(name);
  if (data == controllerData_.end()) {
    ReportMissing("controller", name, folder_);
    return nullptr;
  }
  std::shared_ptr<const AnimatorController> built;
  try {
    built = std::make_shared<const AnimatorController>(
        ControllerFromJson(data->second.data, data->second.source, &LookupClip, this));
  } catch (const std::exception& e) {
    LogOnce(LogLevel::Error, "animation-file/" + data->second.source,
            std::string(e.what()) + "; the controller is left out");
  }
  controllers_[name] = built;  // a bad one is not rebuilt and reported again
  return built;
}

// The pointer leads into the map and is good for as long as the library lives: map entries do not
// move, and only the constructor's loading adds any.
const SkeletonLayout* AnimationLibrary::Skeleton(const std::string& name) const {
  auto it = skeletons_.find(name);
  if (it == skeletons_.end()) {
    ReportMissing("skeleton", name, folder_);
    return nullptr;
  }
  return &it->second;
}

std::vector<std::string> AnimationLibrary::clipNames() const {
  std::vector<std::string> out;
  for (const auto& [n, c] : clips_) out.push_back(n);
  return out;
}

std::vector<std::string> AnimationLibrary::controllerNames() const {
  std::vector<std::string> out;
  // Taken from the raw records, so it includes controllers not yet built and those whose build
  // failed.
  for (const auto& [n, c] : controllerData_) out.push_back(n);
  return out;
}

}  // namespace engine
