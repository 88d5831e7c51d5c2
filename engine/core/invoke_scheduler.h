#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
struct Time;

// Delayed named calls of a scene, due on scaled time and run in the order they fall due.
class InvokeScheduler {
 public:
  explicit InvokeScheduler(const Time& time) : time_(time) {}

  // periodSeconds < 0: call once.
  void Add(const Component* owner, std::string name, float delaySeconds, float periodSeconds,
           std::function<void()> fn);
  void Cancel(const Component* owner, std::string_view name);
  void CancelAll(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;

  // Calls everything due. Calls added while it runs wait for the next frame.
  void RunDue();
  std::size_t pendingCount() const;

 private:
  struct Entry {
    const Component* owner;
    std::string name;
    double due;
    float period;
    std::function<void()> fn;
    std::uint64_t sequence;
    bool cancelled = false;
  };

  const Time& time_;
  std::vector<Entry> entries_;
  std::uint64_t nextSequence_ = 0;
  bool running_ = false;
};

}  // namespace engine
