#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/coroutine.h"

namespace engine {

class Component;
struct Time;
class RoutineScheduler;

// What a routine can wait for: `co_await NextFrame{};` and so on.
struct NextFrame {};
struct WaitForSeconds {
  float seconds;  // [Units: s] scaled: stretches with the time scale, stops at time scale 0
};
struct WaitForSecondsRealtime {
  float seconds;  // [Units: s] real time
};
struct NextFixedStep {};  // resumes once per physics step, before the step runs
struct EndOfFrame {};     // resumes after drawing, at the end of the frame

namespace detail {
enum class WaitKind { None, Frame, ScaledTime, RealTime, FixedStep, EndOfFrame };
struct RoutineRecord;
}  // namespace detail

// The return type of a routine body: `Routine Blink() { ...; co_await NextFrame{}; ... }`.
// A routine can also `co_await` another Routine, which then runs to its end before the caller
// continues.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct WaitAwaiter {
    detail::RoutineRecord* record;
    detail::WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<>) const noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineRecord* record = nullptr;
    Handle parent;  // the routine that awaits this one, when nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    WaitAwaiter await_transform(NextFrame) { return {record, detail::WaitKind::Frame, 0}; }
    WaitAwaiter await_transform(WaitForSeconds w) {
      return {record, detail::WaitKind::ScaledTime, w.seconds};
    }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) {
      return {record, detail::WaitKind::RealTime, w.seconds};
    }
    WaitAwaiter await_transform(NextFixedStep) { return {record, detail::WaitKind::FixedStep, 0}; }
    WaitAwaiter await_transform(EndOfFrame) { return {record, detail::WaitKind::EndOfFrame, 0}; }
    Routine&& await_transform(Routine&& nested) { return static_cast<Routine&&>(nested); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a nested routine.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  Handle handle_;
};

// A weak handle to a running routine; stays valid (and reads as not running) after it ends.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  // Ends the routine. Safe on an empty or finished handle, and from inside the routine itself
  // (it then ends at its next wait).
  void Stop();

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineRecord> r) : record_(std::move(r)) {}
  std::weak_ptr<detail::RoutineRecord> record_;
};

namespace detail {
struct RoutineRecord {
  RoutineScheduler* scheduler = nullptr;
  const Component* owner = nullptr;
  Routine::Handle root;
  Routine::Handle leaf;  // innermost routine, the one to resume
  WaitKind wait = WaitKind::None;
  double until = 0;        // for timed waits: the clock value to reach
  std::int64_t stamp = 0;  // frame or physics step at which the wait began
  bool running = false;    // inside resume(): its frames must not be destroyed now
  // The leaf changed inside resume() (a nested routine began or ended): the scheduler resumes
  // the new leaf at once. Handing over this way rather than by symmetric transfer needs no
  // tail calls, which WebAssembly builds may not have.
  bool handoff = false;
  bool finished = false;
  bool failed = false;
};
}  // namespace detail

// Runs every routine of a scene at its place in the frame.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(const Component* owner, Routine routine);
  void Stop(detail::RoutineRecord& record);
  void StopOwnedBy(const Component* owner);

  void ResumeFixedStep();   // once per physics step
  void ResumeFrame();       // after Update: frame and timed waits
  void ResumeEndOfFrame();  // after drawing

  std::size_t runningCount() const;
  const Time& time() const { return time_; }

 private:
  template <class Pred>
  void Pass(Pred&& due);
  void Resume(const std::shared_ptr<detail::RoutineRecord>& record);
  void DestroyFrames(detail::RoutineRecord& record);
  void Compact();

  const Time& time_;
  std::vector<std::shared_ptr<detail::RoutineRecord>> records_;
  // Every owner that has started a routine since it was last swept by StopOwnedBy (some may
  // have none left): a component with no entry has nothing to stop, and most never start any.
  std::unordered_set<const Component*> owners_;
  int passDepth_ = 0;
};

}  // namespace engine
