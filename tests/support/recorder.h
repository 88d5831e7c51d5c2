#pragma once
// A component that writes each lifecycle callback it receives into a shared log.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace test {

using Log = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Recorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void OnDisable() override { Say("OnDisable"); }
  void Start() override { Say("Start"); }
  void FixedUpdate() override { Say("FixedUpdate"); }
  void Update() override { Say("Update"); }
  void LateUpdate() override { Say("LateUpdate"); }
  void OnDestroy() override { Say("OnDestroy"); }

 private:
  void Say(const char* what) { log_.push_back(name_.empty() ? what : name_ + "." + what); }
  Log& log_;
  std::string name_;
};

// Counts per callback rather than logging, for long runs.
inline int Count(const Log& log, const std::string& entry) {
  int n = 0;
  for (const auto& e : log) n += e == entry;
  return n;
}

}  // namespace test
