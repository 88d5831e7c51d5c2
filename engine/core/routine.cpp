#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

using detail::RoutineRecord;
using detail::WaitKind;

// --- Routine ---------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.record = parent.promise().record;
  child.parent = parent;
  child.record->leaf = handle_;
  child.record->handoff = true;
}

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // A failed nested routine ends its callers too: they never see it "finish".
  if (p.parent && !p.record->failed) {
    p.record->leaf = p.parent;
    p.record->handoff = true;
  }
}

void Routine::promise_type::unhandled_exception() {
  record->failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    LogError("routine ended by an unknown exception");
  }
}

void Routine::WaitAwaiter::await_suspend(coro::coroutine_handle<>) const noexcept {
  const Time& t = record->scheduler->time();
  record->wait = kind;
  switch (kind) {
    case WaitKind::FixedStep:
      record->stamp = t.fixedStepCount;
      break;
    case WaitKind::ScaledTime:
      record->stamp = t.frameCount;
      record->until = t.time + seconds;
      break;
    case WaitKind::RealTime:
      record->stamp = t.frameCount;
      record->until = t.unscaledTime + seconds;
      break;
    default:
      record->stamp = t.frameCount;
      break;
  }
}

// --- RoutineHandle ---------------------------------------------------------------------------

bool RoutineHandle::IsRunning() const {
  auto r = record_.lock();
  return r && !r->finished;
}

void RoutineHandle::Stop() {
  if (auto r = record_.lock()) r->scheduler->Stop(*r);
  record_.reset();
}

// --- RoutineScheduler ------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
  for (auto& r : records_) DestroyFrames(*r);
}

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
  auto record = std::make_shared<RoutineRecord>();
  record->scheduler = this;
  record->owner = owner;
  record->root = routine.Release();
  if (!record->root) return {};
  record->leaf = record->root;
  record->root.promise().record = record.get();
  records_.push_back(record);
  owners_.insert(owner);
  Resume(record);
  return RoutineHandle(record);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineRecord>& record) {
  record->wait = WaitKind::None;
  record->running = true;
  // Each pass runs the leaf up to its next suspension; a nested routine that began or ended
  // there hands over to the next leaf.
  do {
    record->handoff = false;
    record->leaf.resume();
  } while (record->handoff && !record->finished);
  record->running = false;
  if (record->failed || record->root.done()) record->finished = true;
  if (record->finished) DestroyFrames(*record);
  // Finished records leave the list at the end of the next pass, not here: starting many
  // routines in a row must not sweep the list each time.
}

void RoutineScheduler::Stop(RoutineRecord& record) {
  if (record.finished) return;
  record.finished = true;
  record.wait = WaitKind::None;
  // A routine that stops itself is still on the stack; its frames go when it next suspends.
  if (!record.running) DestroyFrames(record);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  if (owners_.erase(owner) == 0) return;
  ++passDepth_;  // a frame's destructor may start or stop routines: keep the list in place
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (records_[i]->owner != owner) continue;
    auto keep = records_[i];
    Stop(*keep);
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::DestroyFrames(RoutineRecord& record) {
  if (!record.root) return;
  // Destroying the outermost frame destroys the nested routine it awaits as well.
  Routine::Handle root = record.root;
  record.root = nullptr;
  record.leaf = nullptr;
  record.finished = true;
  root.destroy();
}

template <class Pred>
void RoutineScheduler::Pass(Pred&& due) {
  ++passDepth_;
  // Routines started during the pass wait for the next one.
  const std::size_t count = records_.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineRecord> r = records_[i];
    if (!r->finished && !r->running && r->wait != WaitKind::None && due(*r)) Resume(r);
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeFixedStep() {
  const std::int64_t step = time_.fixedStepCount;
  Pass([step](const RoutineRecord& r) { return r.wait == WaitKind::FixedStep && r.stamp < step; });
}

void RoutineScheduler::ResumeFrame() {
  const Time& t = time_;
  Pass([&t](const RoutineRecord& r) {
    if (r.stamp >= t.frameCount) return false;  // every wait lasts into a later frame
    switch (r.wait) {
      case WaitKind::Frame:
        return true;
      case WaitKind::ScaledTime:
        return t.time >= r.until;
      case WaitKind::RealTime:
        return t.unscaledTime >= r.until;
      default:
        return false;
    }
  });
}

void RoutineScheduler::ResumeEndOfFrame() {
  Pass([](const RoutineRecord& r) { return r.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
  std::erase_if(records_,
                [](const std::shared_ptr<RoutineRecord>& r) { return r->finished && !r->running; });
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished; }));
}

}  // namespace engine
