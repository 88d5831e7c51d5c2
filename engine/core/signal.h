#pragma once
#include <cassert>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks. A handler may take the signal's arguments or none at all. Handlers may
// connect, disconnect or destroy the sender while the signal is being sent: each send works on a
// copy of the list, and a handler disconnected during the send is still called this once.
template <class... Args>
class Signal {
 public:
  using Id = int;

  template <class F>
  Id Connect(F&& f) {
    const Id id = nextId_++;
    if constexpr (std::is_invocable_v<F&, Args...>) {
      slots_.push_back({id, std::function<void(Args...)>(std::forward<F>(f))});
    } else {
      static_assert(std::is_invocable_v<F&>,
                    "Signal::Connect: the handler must take the signal's arguments or none");
      slots_.push_back({id, [g = std::forward<F>(f)](Args...) mutable { g(); }});
    }
    return id;
  }
  // Unknown or already removed ids are ignored.
  void Disconnect(Id id) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if (it->id == id) {
        slots_.erase(it);
        return;
      }
    }
  }
  void Clear() { slots_.clear(); }
  bool empty() const { return slots_.empty(); }
  std::size_t size() const { return slots_.size(); }

  void Emit(Args... args) const {
    if (slots_.empty()) return;
    const std::vector<Slot> copy = slots_;
    for (const Slot& s : copy) s.fn(args...);
  }

 private:
  struct Slot {
    Id id;
    std::function<void(Args...)> fn;
  };
  std::vector<Slot> slots_;
  Id nextId_ = 1;
};

}  // namespace engine
