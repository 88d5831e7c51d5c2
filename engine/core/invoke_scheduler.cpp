/*
 * Keeps delayed and repeating calls in one list and runs those whose time has come. Cancelling
 * only marks an entry, and RunDue erases the marked ones after its last call, so callbacks may add
 * and cancel freely. Sequence numbers identify entries across such changes, where an iterator
 * could become invalid. The owner pointer is only compared, never followed.
 */
#include "engine/core/invoke_scheduler.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

void InvokeScheduler::Add(const Component* owner, std::string name, float delaySeconds,
                          float periodSeconds, std::function<void()> fn) {
  // A negative delay counts as 0, which makes the call due in the next pass.
  entries_.push_back({owner, std::move(name), time_.time + std::max(0.0f, delaySeconds),
                      periodSeconds, std::move(fn), nextSequence_++});
}

void InvokeScheduler::Cancel(const Component* owner, std::string_view name) {
  for (auto& e : entries_) {
    if (e.owner == owner && e.name == name) e.cancelled = true;
  }
}

void InvokeScheduler::CancelAll(const Component* owner) {
  for (auto& e : entries_) {
    if (e.owner == owner) e.cancelled = true;
  }
}

bool InvokeScheduler::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.cancelled && e.owner == owner && e.name == name;
  });
}

std::size_t InvokeScheduler::pendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

void InvokeScheduler::RunDue() {
  // A callback that gets back here returns at once; a nested pass would erase entries while the
  // outer one is still at work.
  if (running_) return;
  running_ = true;
  const double now = time_.time;
  const std::uint64_t addedBefore = nextSequence_;

  struct Due {
    double due;
    std::uint64_t sequence;
  };
  // The list is fixed before the first call, so a callback that adds a call with no delay cannot
  // keep this pass going for ever.
  std::vector<Due> due;
  for (const auto& e : entries_) {
    if (!e.cancelled && e.due <= now) due.push_back({e.due, e.sequence});
  }
  // Earlier due times run first, and equal ones in the order they were added.
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });

  for (const Due& d : due) {
    // Look the entry up again: an earlier call may have cancelled it or added entries.
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.sequence == d.sequence; });
    if (it == entries_.end() || it->cancelled || it->sequence >= addedBefore) continue;
    // Copied because the callback may add entries, and a growing list would move the function
    // while it runs. For the same reason the entry is updated before the call and not used after
    // it.
    std::function<void()> fn = it->fn;
    // Due at 1.0 with period 0.5 and run at 1.1, the next call is at 1.5, not 1.6. Run at 3.0, it
    // is set just past 3.0, so the missed repeats are dropped.
    if (it->period >= 0) {
      // Repeat without drift, but never more than once per frame.
      it->due = std::max(it->due + std::max(it->period, 1e-4f), now + 1e-9);
    } else {
      // Marked before the call, so IsInvoking no longer counts this entry inside the callback,
      // which may schedule the same name again.
      it->cancelled = true;
    }
    fn();
  }

  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
  running_ = false;
}

}  // namespace engine
